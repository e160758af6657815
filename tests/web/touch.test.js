// Phones that can type: on a touch screen a row of the PC's keys as buttons,
// named for screen readers and large enough for a finger, and a Keyboard
// button that brings up the phone's own keyboard through a text field whose
// text goes to the program as typed. A desktop without touch shows none of it
// unless asked. Phones held upright and on their side.
//
//     node --test tests/web/touch.test.js
'use strict';
const assert = require('node:assert/strict');
const {describe, test, before, after} = require('node:test');
const lib = require('./lib.js');

const TIMEOUT = {timeout: 60000};
const MENU = {load: [40, 50], color: [40, 60], quit: [40, 80]};
const PHONES = [
    {name: 'upright', viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
    {name: 'on its side', viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
];
const KEY_NAMES = ['Esc', 'Enter', 'Backspace', 'Y', 'N', 'Up', 'Down', 'Left', 'Right', 'Ctrl+Break', 'Keyboard'];

async function tapKey(page, name) {
    const button = await page.$(`#keys button[data-key="${name}"], #keys #${name}`);
    assert.ok(button, `no key ${name}`);
    await button.tap();
}

// Types as a phone's keyboard does: a keydown that names no key
// ("Unidentified", key code 229), then the text as input.
async function phoneType(page, text) {
    const session = await page.target().createCDPSession();
    for (const character of text) {
        const key = {key: 'Unidentified', code: '', windowsVirtualKeyCode: 229};
        await session.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...key});
        await session.send('Input.insertText', {text: character});
        await session.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
    }
    await session.detach();
}

async function endLine(page) {
    return page.$eval('#exit-line', (line) => (document.body.classList.contains('ended') ? line.textContent : ''));
}

async function waitForSpoken(page, pattern) {
    let spoken = '';
    try {
        await lib.waitFor(`${pattern} read out`, async () => pattern.test(spoken = await lib.spokenText(page)));
    } catch (error) {
        throw new Error(`${error.message}; the page said ${JSON.stringify(spoken.slice(-300))}`, {cause: error});
    }
}

describe('touch screens', () => {
    const context = lib.useBrowser({before, after});

    for (const {name, viewport} of PHONES) {
        test(`phone ${name}: the PC keys are named buttons a finger can hit`, TIMEOUT, async () => {
            const page = await lib.openPage(context, {viewport});
            const nodes = await lib.accessibilityTree(page);
            const group = nodes.find((node) => node.role && node.role.value === 'group' &&
                node.name && node.name.value === 'PC keys');
            assert.ok(group, 'no group of PC keys');
            const byId = new Map(nodes.map((node) => [node.nodeId, node]));
            const names = group.childIds.map((id) => byId.get(id)).filter((node) => node && node.role.value === 'button')
                .map((node) => node.name.value);
            for (const key of KEY_NAMES) assert.ok(names.includes(key), `no button named ${key} in ${names}`);
            const sizes = await page.$$eval('#keys button, #typing', (items) =>
                items.map((item) => [item.textContent || item.id, item.getBoundingClientRect().width,
                    item.getBoundingClientRect().height]));
            for (const [key, width, height] of sizes) {
                assert.ok(width >= 44 && height >= 44, `${key} is ${width}x${height} CSS pixels`);
            }
            await lib.closePage(page);
        });

        test(`phone ${name}: Ctrl+Break, then Y in the Quit box: "^C" and exit code 255`, TIMEOUT, async () => {
            const page = await lib.openPage(context, {viewport});
            await tapKey(page, 'Pause');
            await lib.tapAt(page, MENU.quit);
            await waitForSpoken(page, /Quit\?/);
            await tapKey(page, 'y');
            await lib.waitFor('the end', async () => (await endLine(page)) === 'Program ended with exit code 255.');
            assert.equal(await page.$eval('#console', (pre) => pre.textContent), '^C\n');
            await lib.closePage(page);
        });

        test(`phone ${name}: Esc cancels the choice box`, TIMEOUT, async () => {
            const page = await lib.openPage(context, {viewport});
            await lib.tapAt(page, MENU.color);
            await lib.waitForGolden(page, 'choice_box');
            await tapKey(page, 'Escape');
            await waitForSpoken(page, /Your color is:$/);
            await lib.closePage(page);
        });

        test(`phone ${name}: Keyboard brings up a text field whose typing is the file name`, TIMEOUT, async () => {
            const page = await lib.openPage(context, {viewport});
            await lib.tapAt(page, MENU.load);
            await waitForSpoken(page, /Select any file:/);
            await tapKey(page, 'keyboard');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
            await phoneType(page, 'ABD');
            await waitForSpoken(page, /^D$/m);
            await tapKey(page, 'Backspace');
            await phoneType(page, 'C');
            await waitForSpoken(page, /C$/);
            await tapKey(page, 'Enter');
            await waitForSpoken(page, /You selected: \S*ABC\b/);
            assert.equal(await page.evaluate(() => document.activeElement.id), 'typing',
                'the keys leave the focus in the field, so the phone keyboard stays up');
            await lib.closePage(page);
        });
    }

    test('a desktop without touch shows no PC keys until asked for them in the help', TIMEOUT, async () => {
        const page = await lib.openPage(context, {viewport: {width: 1280, height: 690}});
        const shown = () => page.$eval('#keys', (keys) => getComputedStyle(keys).display !== 'none');
        assert.equal(await shown(), false);
        await page.click('#help summary');
        await page.click('#want-keys');
        assert.equal(await shown(), true);
        const ratio = await lib.pictureRatio(page);
        assert.ok(ratio.ratio >= 0.85, `with the keys the picture is ${ratio.ratio.toFixed(3)} of the largest box`);
        await lib.closePage(page);
    });
});
