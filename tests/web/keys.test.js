// Keys on the page as chromium really sends them, through the DevTools
// protocol's Input.dispatchKeyEvent: a keydown, and a keypress (a "char"
// event) for a key that types. What the program read is seen on the screen:
// "Hit a key" writes the key, or "Mouse clicked" for a click or for a key
// that reads as two codes, whose second code answers the next dialog. Each
// answer is compared with the screen another way of typing the same code
// gives.
//
// Run with `node --test tests/web/` after the web build and `npm ci` in
// tests/web.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const lib = require('./lib.js');

const HIT_KEY = [40, 70];
// Where "Hit a key" writes its line, above the box's top edge (y 100).
const RESULT = [200, 80, 319, 99];
const GREEN = 0x00aa00;
const BROWN = 0xaa5500;
// A pixel inside the menu panel, and one inside the open "Hit a key" box.
const MENU_PIXEL = [5, 45];
const BOX_PIXEL = [52, 104];
const WAIT_MS = 5000;

let server = null;
let chromium = null;

before(async () => {
    server = await lib.startServer();
    chromium = await lib.startBrowser();
});

after(async () => {
    if (chromium) await chromium.stop();
    if (server) server.stop();
});

async function waitFor(what, check) {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
        await lib.sleep(30);
    }
}

// The result area as text, and whether the program wrote anything there.
async function resultArea(page) {
    const shot = await lib.readScreen(page);
    let pixels = '';
    let written = false;
    for (let y = RESULT[1]; y <= RESULT[3]; ++y) {
        for (let x = RESULT[0]; x <= RESULT[2]; ++x) {
            const i = (y * shot.width + x) * 4;
            const rgb = (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
            written = written || rgb === GREEN;
            pixels += rgb === GREEN ? '#' : '.';
        }
    }
    return {pixels, written};
}

async function colourAt(page, [x, y]) {
    const shot = await lib.readScreen(page);
    const i = (y * shot.width + x) * 4;
    return (shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2];
}

async function waitForBox(page) {
    await waitFor('the open box', async () => (await colourAt(page, BOX_PIXEL)) === GREEN);
}

async function openProgram() {
    const page = await chromium.browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await page.waitForFunction(() => {
        const canvas = document.getElementById('screen');
        return canvas && canvas.width > 0 && document.activeElement === canvas;
    });
    await waitFor('the menu', async () => (await colourAt(page, MENU_PIXEL)) === BROWN);
    const cdp = await page.target().createCDPSession();
    return {page, cdp, errors};
}

async function click(page, [x, y]) {
    const point = await lib.pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.mouse.up();
}

// Opens "Hit a key", answers it with answer (none: a code already pending
// answers it as it opens), and returns what it wrote, once it is wiped again.
async function hitKey(session, answer) {
    await click(session.page, HIT_KEY);
    if (answer) {
        await waitForBox(session.page);
        await answer();
    }
    const shown = await waitFor('the result', async () => {
        const area = await resultArea(session.page);
        return area.written && area;
    });
    await waitFor('the result wiped', async () => !(await resultArea(session.page)).written);
    return shown.pixels;
}

// One key event as chromium sends it. modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift.
function key(session, type, fields) {
    return session.cdp.send('Input.dispatchKeyEvent', {type, modifiers: 0, ...fields});
}

// A key that types: its keydown, then its keypress with the text.
async function typeKey(session, code, keyName, text, vk) {
    await key(session, 'rawKeyDown', {code, key: keyName, windowsVirtualKeyCode: vk});
    await key(session, 'char', {code, key: text, text, unmodifiedText: text});
    await key(session, 'keyUp', {code, key: keyName, windowsVirtualKeyCode: vk});
}

test('a dead key, then e: keydown says "e" and only the keypress "é"; the program reads é', async () => {
    const session = await openProgram();
    const deadThenE = await hitKey(session, async () => {
        // The German ´ key: a keydown that is only "Dead", and no keypress.
        await key(session, 'rawKeyDown', {code: 'Equal', key: 'Dead', windowsVirtualKeyCode: 221});
        await key(session, 'keyUp', {code: 'Equal', key: 'Dead', windowsVirtualKeyCode: 221});
        await typeKey(session, 'KeyE', 'e', 'é', 69);
    });
    // The French keyboard's é key types it at once.
    const eKey = await hitKey(session, () => typeKey(session, 'Digit2', 'é', 'é', 50));
    const plainE = await hitKey(session, () => typeKey(session, 'KeyE', 'e', 'e', 69));
    assert.equal(deadThenE, eKey, 'the composed é reads as the é key');
    assert.notEqual(deadThenE, plainE, 'the composed é is not e');
    assert.deepEqual(session.errors, []);
    await session.page.close();
});

test('Alt held with a letter: Alt+X reads 0 and 45, "Mouse clicked", then "-" answers the next box as it opens', async () => {
    const session = await openProgram();
    const clicked = await hitKey(session, () => click(session.page, [100, 170]));
    const dash = await hitKey(session, () => typeKey(session, 'Minus', '-', '-', 189));
    const altX = await hitKey(session, async () => {
        await key(session, 'rawKeyDown', {code: 'AltLeft', key: 'Alt', windowsVirtualKeyCode: 18, modifiers: 1});
        await key(session, 'rawKeyDown', {code: 'KeyX', key: 'x', windowsVirtualKeyCode: 88, modifiers: 1});
        await key(session, 'char', {code: 'KeyX', key: 'x', text: 'x', modifiers: 1});
        await key(session, 'keyUp', {code: 'KeyX', key: 'x', windowsVirtualKeyCode: 88, modifiers: 1});
        await key(session, 'keyUp', {code: 'AltLeft', key: 'Alt', windowsVirtualKeyCode: 18});
    });
    assert.equal(altX, clicked, 'Alt+X answers "Hit a key" as a click does');
    const pending = await hitKey(session, null);
    assert.equal(pending, dash, 'the second code, 45, is "-" and answers the next box');
    assert.deepEqual(session.errors, []);
    await session.page.close();
});

test('Ctrl+Z on a German keyboard (the key at the US Y) reads 26, as Ctrl+Z on a US one', async () => {
    const session = await openProgram();
    const ctrl = (code, name, vk) => async () => {
        await key(session, 'rawKeyDown', {code, key: name, windowsVirtualKeyCode: vk, modifiers: 2});
        await key(session, 'keyUp', {code, key: name, windowsVirtualKeyCode: vk, modifiers: 2});
    };
    const germanZ = await hitKey(session, ctrl('KeyY', 'z', 90));
    const usZ = await hitKey(session, ctrl('KeyZ', 'z', 90));
    const usY = await hitKey(session, ctrl('KeyY', 'y', 89));
    assert.equal(germanZ, usZ);
    assert.notEqual(germanZ, usY);
    assert.deepEqual(session.errors, []);
    await session.page.close();
});

test('Ctrl+Break in an open dialog ends the program with no other key: "^C" and exit code 255', async () => {
    const session = await openProgram();
    await click(session.page, HIT_KEY);
    await waitForBox(session.page);
    await key(session, 'rawKeyDown', {code: 'Pause', key: 'Cancel', windowsVirtualKeyCode: 3, modifiers: 2});
    await key(session, 'keyUp', {code: 'Pause', key: 'Cancel', windowsVirtualKeyCode: 3, modifiers: 2});
    const ended = await waitFor('the end', () => session.page.$eval('#exit-line', (line) =>
        (document.body.classList.contains('ended') ? line.textContent : '')));
    assert.equal(ended, 'Program ended with exit code 255.');
    assert.equal(await session.page.$eval('#console', (pre) => pre.textContent), '^C\n');
    assert.deepEqual(session.errors, []);
    await session.page.close();
});
