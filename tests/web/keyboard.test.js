// Keyboard users: Tab and Shift+Tab move between the page's controls and the
// picture with a visible focus ring; a click anywhere on the stage gives the
// picture the focus; when the program ends the focus is on Run again, and the
// new run's first click lands where the pointer is.
//
//     node --test tests/web/keyboard.test.js
'use strict';
const assert = require('node:assert/strict');
const {describe, test, before, after} = require('node:test');
const lib = require('./lib.js');

const TIMEOUT = {timeout: 60000};
const LAPTOP = {viewport: {width: 1280, height: 690}};
const MENU = {hitKey: [40, 70], quit: [40, 80]};

// The focused element's id (or its label's text) and whether a ring shows
// around it: its own outline, or its label's for the hidden folder input.
async function focusRing(page) {
    return page.evaluate(() => {
        const focused = document.activeElement;
        const ringed = focused.id === 'folder' ? focused.closest('label') : focused;
        const style = getComputedStyle(ringed);
        return {id: focused.id || focused.textContent.trim(),
            ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0};
    });
}

async function spokenLast(page) {
    const lines = (await lib.spokenText(page)).split('\n');
    return lines[lines.length - 1];
}

describe('keyboard users', () => {
    const context = lib.useBrowser({before, after});

    test('Tab and Shift+Tab go round the controls and the picture, each with a focus ring', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        assert.equal((await focusRing(page)).id, 'screen', 'the picture has the focus at the start');
        const backwards = [];
        for (let i = 0; i < 3; ++i) {
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            backwards.push(await focusRing(page));
        }
        assert.deepEqual(backwards.map((f) => f.id), ['Help', 'full-screen', 'folder']);
        for (const focus of backwards) assert.ok(focus.ring, `no focus ring on ${focus.id}`);
        for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
        const back = await focusRing(page);
        assert.deepEqual(back, {id: 'screen', ring: true});
        // Keys reach the program again: the Quit box answers "n".
        await lib.clickAt(page, MENU.quit);
        await lib.waitForGolden(page, 'confirm_box');
        await page.keyboard.press('Tab');
        assert.notEqual((await focusRing(page)).id, 'screen', 'Tab left the picture, the program had no Tab');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        await page.keyboard.type('n');
        await lib.waitFor('the box closed', async () => (await lib.spokenText(page)).includes('Quit?') &&
            (await page.evaluate(() => !document.body.classList.contains('ended'))));
        await lib.closePage(page);
    });

    test('a click on the margin beside the picture gives the picture the focus', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        await page.focus('#full-screen');
        // A click there is a click on the picture's nearest edge, where the
        // menu has nothing.
        const box = await lib.canvasBox(page);
        await page.mouse.click(box.left / 2, box.top + box.height / 2);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        await lib.clickAt(page, MENU.hitKey);
        await lib.waitForGolden(page, 'message_box');
        await page.keyboard.type('x');
        await lib.waitFor('"x" key hit', async () => (await spokenLast(page)) === '"x" key hit');
        await lib.closePage(page);
    });

    test('the end puts the focus on Run again; after it the first click lands under the pointer', TIMEOUT, async () => {
        const page = await lib.openPage(context, LAPTOP);
        // The pointer rests over the Quit entry from here on: the program
        // ends by a key, and the new run starts by a key.
        await lib.clickAt(page, MENU.quit);
        await lib.waitForGolden(page, 'confirm_box');
        await page.keyboard.type('y');
        await lib.waitFor('Run again focused', () => page.evaluate(() => document.activeElement.id === 'run-again'));
        assert.deepEqual(await focusRing(page), {id: 'run-again', ring: true});
        await page.keyboard.press('Enter');
        await lib.waitForGolden(page, 'start_screen');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        await page.mouse.down();
        await page.mouse.up();
        await lib.waitForGolden(page, 'confirm_box');
        await lib.closePage(page);
    });
});
