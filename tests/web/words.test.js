// Screen-reader users: the picture has a name and a description, and what
// the program writes on it (a box's message, question and options, the file
// selector's title and the name picked, a result) is read out through a
// polite live region, from the program's own text as it draws it. Checked in
// chromium's accessibility tree.
//
//     node --test tests/web/words.test.js
'use strict';
const assert = require('node:assert/strict');
const {describe, test, before, after} = require('node:test');
const lib = require('./lib.js');

const TIMEOUT = {timeout: 60000};
const LAPTOP = {viewport: {width: 1280, height: 690}};
const MENU = {load: [40, 50], color: [40, 60], hitKey: [40, 70], quit: [40, 80]};
const RED_OPTION = [100, 110];
const FIRST_FILE_ROW = [110, 115];  // SETUP.EXE on the built-in C:, row 7

async function waitForLine(page, pattern) {
    let spoken = '';
    try {
        await lib.waitFor(`${pattern}`, async () => (spoken = await lib.spokenText(page)).split('\n').some((line) => pattern.test(line)));
    } catch (error) {
        throw new Error(`${error.message}; the page said ${JSON.stringify(spoken)}`, {cause: error});
    }
}

// The result beside the menu stays two seconds; the menu answers again once
// it is wiped.
async function waitForResultWiped(page) {
    await lib.waitFor('the result wiped', async () => {
        const shot = await lib.readScreen(page);
        for (let y = 80; y <= 115; ++y) {
            for (let x = 200; x < 320; ++x) {
                const i = (y * shot.width + x) * 4;
                if (shot.rgba[i] || shot.rgba[i + 1] || shot.rgba[i + 2]) return false;
            }
        }
        return true;
    });
}

describe('screen readers', () => {
    const context = lib.useBrowser({before, after});

    test('the picture is named and described', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        const nodes = await lib.accessibilityTree(page);
        const screen = nodes.find((node) => lib.axProperty(node, 'focusable') && node.role.value === 'application');
        assert.ok(screen, 'no focusable application node for the picture');
        assert.equal(screen.name.value, 'Brindlewick');
        assert.match(screen.description.value, /320 by 200/);
        await lib.closePage(page);
    });

    test('the menu, a box\'s title and options, and the result are read out as drawn', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        await waitForLine(page, /^Brindlewick by Quarne MENU: Load a file Choose a color Hit a key Quit$/);
        await lib.clickAt(page, MENU.color);
        await waitForLine(page, /^Select a color 1\. Green 2\. Red 3\. Brown$/);
        await lib.clickAt(page, RED_OPTION);
        await waitForLine(page, /^Your color is: Red$/);
        await waitForResultWiped(page);
        await lib.clickAt(page, MENU.hitKey);
        await waitForLine(page, /Hit a key or click mouse/);
        await lib.clickAt(page, [160, 125]);
        await waitForLine(page, /^Mouse clicked$/);
        await waitForResultWiped(page);
        await lib.clickAt(page, MENU.quit);
        await waitForLine(page, /Quit\?/);
        await lib.closePage(page);
    });

    test('the file selector: its title, the list, and the name picked', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        await lib.clickAt(page, MENU.load);
        await waitForLine(page, /Select any file: .*GAMES .*SETUP\.EXE/);
        await lib.clickAt(page, FIRST_FILE_ROW);
        await waitForLine(page, /^SETUP\.EXE$/);
        await lib.clickAt(page, [258, 108]);  // OK
        await waitForLine(page, /^You selected: \S*SETUP\.EXE$/);
        await lib.closePage(page);
    });
});
