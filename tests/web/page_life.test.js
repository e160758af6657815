// The page while it cannot be seen: a hidden page (another tab in front)
// does no work of its own, and when it shows again the program goes on
// where it was.
'use strict';
const {describe} = require('node:test');
const lib = require('./lib.js');

const {MENU, PALETTE} = lib;

// Counts the page's timers not yet run: with none, and no event coming, the
// page has nothing to do.
function countTimers() {
    const pending = new Set();
    window.pendingTimers = pending;
    const setTimeout = window.setTimeout;
    const clearTimeout = window.clearTimeout;
    window.setTimeout = function(callback, ms, ...args) {
        const id = setTimeout.call(window, (...values) => {
            pending.delete(id);
            if (typeof callback === 'function') callback(...values);
        }, ms, ...args);
        pending.add(id);
        return id;
    };
    window.clearTimeout = function(id) {
        pending.delete(id);
        return clearTimeout.call(window, id);
    };
}

describe('the page while hidden', () => {
    const env = lib.useBrowser();

    lib.pageTest(env, 'a hidden page sets no timer; shown again, the program goes on where it was', async (context) => {
        const page = await lib.openProgram(context, (page) => page.evaluateOnNewDocument(countTimers));
        await lib.click(page, MENU.hitKey);
        await lib.waitForScreen(page, 'message_box');
        const timers = () => page.evaluate(() => window.pendingTimers.size);
        if (await timers() === 0) throw new Error('the program waits with no timer while the page shows');

        const other = await context.browser.newPage();
        await other.bringToFront();
        await lib.waitUntil('the page hidden', async () =>
            (await page.evaluate(() => document.visibilityState)) === 'hidden');
        await lib.waitUntil('no timer left while hidden', async () => (await timers()) === 0);

        await page.bringToFront();
        await other.close();
        await lib.waitUntil('the page shown', async () =>
            (await page.evaluate(() => document.visibilityState)) === 'visible');
        await lib.waitUntil('the program waiting again', async () => (await timers()) > 0);
        await lib.waitForScreen(page, 'message_box');
        await page.keyboard.type('x');
        await lib.waitUntil("'\"x\" key hit'", async () =>
            (await lib.countColour(page, [200, 92, 287, 99], PALETTE.green)) > 10);
        await page.close();
    });
});
