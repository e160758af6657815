// The folder for D: and the page's help: anything dropped but a folder is
// left alone with a note; a folder chosen while the page loads is D: once the
// program runs; the button and a drop give the same D: for the same folder;
// a folder larger than the selector's list is taken in slices and says so;
// a name too long for a directory entry is left out and said;
// the help panel is closed at first and tells the keys, touch, full screen
// and the drives.
//
//     node --test tests/web/folder.test.js
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {describe, test, before, after} = require('node:test');
const lib = require('./lib.js');

const TIMEOUT = {timeout: 90000};
const LAPTOP = {viewport: {width: 1280, height: 690}};
const MENU_LOAD = [40, 50];
const SELECTOR_CLOSE = [258, 128];
const DRIVE_D_ROW = [110, 85];
const PARK = [10, 180];

// A folder with long, lower-case and UTF-8 names, and one level below: the
// one behind the web_folder golden.
function makeFolder(parent, name = 'My long folder name') {
    const root = path.join(parent, name);
    const files = ['Programs of mine/a long program name.exe', 'Programs of mine/tiny.exe',
        'Ünïcødé wörds.exe', 'plain.exe', 'notes about this.txt', 'zzz last directory/inside.exe'];
    for (const file of files) {
        fs.mkdirSync(path.dirname(path.join(root, file)), {recursive: true});
        fs.writeFileSync(path.join(root, file), 'not to be read');
    }
    return root;
}

async function note(page) {
    return page.$eval('#folder-note', (element) => element.textContent);
}

async function drop(page, data) {
    const session = await page.target().createCDPSession();
    const at = await lib.pagePoint(page, 160, 100);
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
        await session.send('Input.dispatchDragEvent', {type, x: at.x, y: at.y, data: {dragOperationsMask: 1, ...data}});
    }
    await session.detach();
}

// The drive list (Close at the root), then D: with two clicks on its row.
async function openSelectorOnD(page) {
    const before = (await lib.spokenText(page)).split('\n').length;
    await lib.clickAt(page, MENU_LOAD);
    await lib.waitFor('the selector', async () =>
        (await lib.spokenText(page)).split('\n').slice(before).some((line) => line.includes('Select any file:')));
    await lib.clickAt(page, SELECTOR_CLOSE);
    await lib.clickAt(page, DRIVE_D_ROW);
    await lib.clickAt(page, DRIVE_D_ROW);
    const point = await lib.pagePoint(page, ...PARK);
    await page.mouse.move(point.x, point.y);
}

describe('the folder for D:, and the help', () => {
    const context = lib.useBrowser({before, after});
    let parent;
    before(() => {
        parent = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-folders-'));
    });
    after(() => fs.rmSync(parent, {recursive: true, force: true}));

    test('a dropped file, several folders or text are no folder for D: and are left alone', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        const file = path.join(parent, 'readme.txt');
        fs.writeFileSync(file, 'not to be read');
        const second = path.join(parent, 'second');
        fs.mkdirSync(second, {recursive: true});
        for (const data of [{items: [], files: [file]}, {items: [], files: [makeFolder(parent), second]},
            {items: [{mimeType: 'text/plain', data: 'some words'}]}]) {
            await page.evaluate(() => {
                document.getElementById('folder-note').textContent = '';
            });
            await drop(page, data);
            await lib.waitFor('the note', async () => (await note(page)) !== '');
            assert.match(await note(page), /^Only a folder can be D:/);
        }
        await openSelectorOnD(page);
        await lib.waitFor('an empty D:', async () => /\bD:\\$/m.test(await lib.spokenText(page)));
        assert.doesNotMatch(await lib.spokenText(page), /README|SECOND|MYLONG/);
        await lib.closePage(page);
    });

    test('a folder chosen while the page loads is D: once the program runs', TIMEOUT, async () => {
        const root = makeFolder(fs.mkdtempSync(path.join(parent, 'early-')));
        const page = await context.chromium.browser.newPage();
        await page.setViewport(LAPTOP.viewport);
        await page.setRequestInterception(true);
        let release;
        const held = new Promise((resolve) => {
            release = resolve;
        });
        page.on('request', async (request) => {
            if (request.url().endsWith('/brindlewick.js')) await held;
            await request.continue();
        });
        const loaded = page.goto(context.server.url);
        await page.waitForSelector('#folder');
        await (await page.$('#folder')).uploadFile(root);
        release();
        await loaded;
        page.pageErrors = [];
        await lib.waitForGolden(page, 'start_screen');
        await lib.waitFor('the folder taken', async () => (await note(page)).includes('"My long folder name"'));
        await openSelectorOnD(page);
        await lib.waitForGolden(page, 'web_folder');
        await lib.closePage(page);
    });

    test('the button and a drop give the same D:, and say what the browser withholds', TIMEOUT, async () => {
        const root = makeFolder(fs.mkdtempSync(path.join(parent, 'same-')));
        const page = await lib.openPage(context, LAPTOP);
        await drop(page, {items: [], files: [root]});
        await lib.waitFor('the dropped folder taken', async () => (await note(page)).startsWith('D: is "My long folder name": 8 names'));
        await openSelectorOnD(page);
        await lib.waitForGolden(page, 'web_folder');
        await page.keyboard.press('Escape');
        await (await page.$('#folder')).uploadFile(root);
        await lib.waitFor('the chosen folder taken', async () => (await note(page)).includes('The browser leaves out empty folders'));
        assert.match(await note(page), /^D: is "My long folder name": 6 names/);
        // An empty folder: the button gets no name from the browser, a drop
        // gets it.
        const empty = path.join(parent, 'Nothing here');
        fs.mkdirSync(empty);
        await (await page.$('#folder')).uploadFile(empty);
        await lib.waitFor('the empty folder taken', async () => (await note(page)).startsWith('D: is the folder you chose; the browser gave no names'));
        assert.doesNotMatch(await note(page), /""/);
        await drop(page, {items: [], files: [empty]});
        await lib.waitFor('the dropped empty folder', async () => (await note(page)).startsWith('D: is "Nothing here": 0 names'));
        await lib.closePage(page);
    });

    test('a folder of 20,000 files is taken in slices, and the note says the list shows 200', TIMEOUT, async () => {
        const big = path.join(parent, 'big');
        fs.mkdirSync(path.join(big, 'sub'), {recursive: true});
        fs.writeFileSync(path.join(big, 'sub', 'one.exe'), '');
        for (let i = 0; i < 20000; ++i) fs.writeFileSync(path.join(big, `file${i}.exe`), '');
        const page = await lib.openPage(context, {...LAPTOP, beforeLoad: (page) => page.evaluateOnNewDocument(() => {
            window.notes = [];
            document.addEventListener('DOMContentLoaded', () => {
                const element = document.getElementById('folder-note');
                new MutationObserver(() => window.notes.push(element.textContent))
                    .observe(element, {childList: true, characterData: true, subtree: true});
            });
        })});
        await drop(page, {items: [], files: [big]});
        await lib.waitFor('the big folder taken', async () => (await note(page)).startsWith('D: is "big"'), 60000);
        assert.match(await note(page), /^D: is "big": 20002 names.* A directory holds 20000 files or folders: the selector lists the first 200 of each kind\./);
        const notes = await page.evaluate(() => window.notes);
        assert.ok(notes.some((text) => /^Taking the names of "big": \d+ of 20002/.test(text)), `no progress in ${notes.slice(0, 3)}`);
        await openSelectorOnD(page);
        await lib.waitFor('D: listed', async () => /FILE0\.EXE/.test(await lib.spokenText(page)));
        await lib.closePage(page);
    });

    // A folder elsewhere can hold a name longer than the 255 bytes a
    // directory entry takes (255 Cyrillic letters are 510 bytes of UTF-8);
    // no folder here can, so the page is handed the names as a browser there
    // hands them over.
    test('a name longer than 255 bytes is left out with a note, and the rest is D:', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        await page.evaluate(() => window.Page.takeFolder('Far away', [
            {path: 'Д'.repeat(128) + '.exe', directory: false},
            {path: 'kept.exe', directory: false},
            {path: 'sub/' + 'x'.repeat(256) + '/inside.exe', directory: false},
        ], ''));
        await lib.waitFor('the folder taken', async () => (await note(page)).startsWith('D: is "Far away"'));
        assert.match(await note(page), /^D: is "Far away": 3 names.* 2 names are left out, longer than the 255 bytes a name can have\.$/);
        await openSelectorOnD(page);
        await lib.waitFor('D: listed', async () => /KEPT\.EXE/.test(await lib.spokenText(page)));
        await lib.closePage(page);
    });

    test('help: closed at first; keys, touch, full screen and the drives A:, B:, C:, D:, E:', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        const shown = () => page.$eval('#help .panel', (panel) => panel.checkVisibility());
        assert.equal(await shown(), false);
        await page.click('#help summary');
        assert.equal(await shown(), true);
        const text = await page.$eval('#help .panel', (panel) => panel.textContent.replace(/\s+/g, ' '));
        for (const words of ['Tab', 'Ctrl+Pause', 'Keyboard', 'Full screen', 'C:', 'D:', 'A:', 'B:', 'E:']) {
            assert.ok(text.includes(words), `the help says nothing of ${words}`);
        }
        await page.click('#help summary');
        assert.equal(await shown(), false);
        await lib.closePage(page);
    });
});
