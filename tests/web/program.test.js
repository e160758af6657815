// The program on the page, driven as people drive it (mouse clicks, touch
// taps, typing at full speed), every screen read off the canvas and compared
// exactly with the golden images in tests/golden, the same files the native
// tests use.
'use strict';
const {describe} = require('node:test');
const lib = require('./lib.js');

const {MENU, YES, PALETTE} = lib;

describe('the program on the page', () => {
    const env = lib.useBrowser();

    lib.pageTest(env, 'the start screen, exact; the canvas is drawn only when the picture changes', async (context) => {
        const page = await lib.openProgram(context, (page) => page.evaluateOnNewDocument(() => {
            window.canvasDraws = 0;
            const putImageData = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function(...args) {
                ++window.canvasDraws;
                return putImageData.apply(this, args);
            };
        }));
        const draws = () => page.evaluate(() => window.canvasDraws);
        const atStart = await draws();
        // Nothing to wait for: the idle menu must not draw in this second.
        await lib.sleep(1000);
        if (await draws() !== atStart) throw new Error(`the idle menu was drawn ${await draws() - atStart} times`);
        await lib.move(page, [200, 150]);
        await lib.waitUntil('the cursor drawn at its new place', async () => (await draws()) > atStart);
        await page.close();
    });

    lib.pageTest(env, 'mouse: "Hit a key" shows the message box; a click and a key each answer it', async (context) => {
        const page = await lib.openProgram(context);
        await lib.click(page, MENU.hitKey);
        await lib.waitForScreen(page, 'message_box');
        // "Mouse clicked" is two cells longer than '"x" key hit', in colour 1.
        const tail = [288, 92, 303, 99];
        await lib.click(page, [160, 125]);
        await lib.waitUntil('"Mouse clicked"', async () => (await lib.countColour(page, tail, PALETTE.green)) > 10);
        await lib.waitUntil('the result wiped', async () => (await lib.countColour(page, tail, PALETTE.green)) === 0);
        await lib.click(page, MENU.hitKey);
        await lib.waitForScreen(page, 'message_box');
        await page.keyboard.type('x');
        await lib.waitUntil("'\"x\" key hit'", async () =>
            (await lib.countColour(page, [200, 92, 287, 99], PALETTE.green)) > 10 &&
            (await lib.countColour(page, tail, PALETTE.green)) === 0);
        await page.close();
    });

    lib.pageTest(env, 'touch: taps open the choice box and choose "Red"', async (context) => {
        const page = await lib.openProgram(context);
        await lib.tap(page, MENU.color);
        await lib.waitForScreen(page, 'choice_box');
        await lib.tap(page, lib.RED_OPTION);
        await lib.waitUntil('"Red" in red', async () =>
            (await lib.countColour(page, [200, 102, 223, 109], PALETTE.red)) > 10);
        await page.close();
    });

    lib.pageTest(env, 'Quit, YES: exit code 0, the canvas closed; Run again starts afresh', async (context) => {
        const page = await lib.openProgram(context);
        await lib.click(page, MENU.quit);
        await lib.waitForScreen(page, 'confirm_box');
        await lib.click(page, YES);
        await lib.waitForEnd(page, 0);
        if (await page.$eval('#screen', (canvas) => getComputedStyle(canvas).display) !== 'none') {
            throw new Error('the canvas is still shown after the end');
        }
        const console = await page.$eval('#console', (pre) => pre.textContent);
        if (console !== '') throw new Error(`console text after Quit: ${JSON.stringify(console)}`);
        await page.click('#run-again');
        await lib.waitForScreen(page, 'start_screen');
        if (await lib.endLine(page) !== '') throw new Error('the end line stays during the new run');
        await lib.tap(page, MENU.quit);
        await lib.waitForScreen(page, 'confirm_box');
        await lib.tap(page, YES);
        await lib.waitForEnd(page, 0);
        await page.close();
    });

    // Ctrl-Break at the menu, which reads no keys, leaves a key in the
    // emptied buffer: the Yes/No box reads it as it opens, "^C" and the end
    // follow.
    lib.pageTest(env, 'Ctrl+Break at the menu, then Quit: "^C" and exit code 255 with no answer', async (context) => {
        const page = await lib.openProgram(context);
        await page.keyboard.down('Control');
        await page.keyboard.press('Pause');
        await page.keyboard.up('Control');
        await lib.click(page, MENU.quit);
        await lib.waitForEnd(page, 255);
        const console = await page.$eval('#console', (pre) => pre.textContent);
        if (console !== '^C\n') throw new Error(`console: ${JSON.stringify(console)}`);
        await page.close();
    });

    // GAMES on the built-in C: holds what the native tests' fixture tree
    // holds, so its picture is theirs.
    lib.pageTest(env, 'the file selector over the built-in C:, and a directory entered with two clicks', async (context) => {
        const page = await lib.openProgram(context);
        await lib.openSelector(page);
        await lib.openRow(page, 0, 'file_selector_directory');
        await page.close();
    });

    // Each directory entered or left is opened and closed again: the page's
    // tree of names hands out 32 descriptors, and trips in and out of GAMES
    // open more than that, which only works while each close frees its own.
    lib.pageTest(env, 'the file selector goes in and out of a directory more often than there are descriptors', async (context) => {
        const page = await lib.openProgram(context);
        await lib.openSelector(page);
        for (let trip = 0; trip < 20; ++trip) {
            await lib.openRow(page, 0, 'file_selector_directory');
            // Row 1 is "..".
            await lib.openRow(page, 1, 'web_drive_c');
        }
        await page.close();
    });
});
