// Screenshots of the web page for the README, from the served build in
// headless chromium:
//   docs/web_menu.png         a laptop (1280 x 690), the cursor over the menu
//   docs/web_folder.png       the file selector browsing a folder chosen on the page
//   docs/web_phone.png        a phone held upright, with its PC keys
//   docs/web_full_screen.png  full screen on a 1280 x 800 screen
// Run by hand after a change to the page:
//
//     node tests/web/make_docs_screenshots.js
//
// and look at every picture.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('./lib.js');

const LAPTOP = {width: 1280, height: 690};
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

async function moveTo(page, x, y) {
    const point = await lib.pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
}

async function spokenLines(page) {
    return (await lib.spokenText(page)).split('\n');
}

// Waits for a line the program wrote after `since` lines.
async function waitForLine(page, since, pattern) {
    await lib.waitFor(String(pattern), async () => (await spokenLines(page)).slice(since).some((line) => pattern.test(line)));
}

async function shoot(page, name) {
    const file = path.join(lib.ROOT, 'docs', name);
    await page.screenshot({path: file});
    console.log('wrote ' + file);
}

async function main() {
    const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-docs-'));
    const root = path.join(parent, 'My games');
    for (const file of ['Space Invaders Deluxe/invaders.exe', 'Space Invaders Deluxe/readme.txt',
        'chess/chess.exe', 'Lemmings Übersetzung/lemmings.exe', 'Tetris Classic.exe', 'setup.exe',
        'minesweeper.exe', 'notes.txt']) {
        fs.mkdirSync(path.dirname(path.join(root, file)), {recursive: true});
        fs.writeFileSync(path.join(root, file), '');
    }
    const context = {server: await lib.startServer(), chromium: await lib.startBrowser()};
    try {
        const page = await lib.openPage(context, {viewport: LAPTOP});
        const before = (await lib.readScreen(page)).rgba;
        await moveTo(page, 60, 62);
        await lib.waitFor('the cursor moved', async () => !(await lib.readScreen(page)).rgba.equals(before));
        await shoot(page, 'web_menu.png');

        await (await page.$('#folder')).uploadFile(root);
        await lib.waitFor('the folder taken', async () =>
            (await page.$eval('#folder-note', (note) => note.textContent)).startsWith('D: is "My games"'));
        let since = (await spokenLines(page)).length;
        await lib.clickAt(page, [40, 50]);    // Load a file
        await waitForLine(page, since, /Select any file:/);
        since = (await spokenLines(page)).length;
        await lib.clickAt(page, [258, 128]);  // Close: the drive list
        await waitForLine(page, since, /Drives:/);
        since = (await spokenLines(page)).length;
        await lib.clickAt(page, [110, 85]);   // D:, twice
        await lib.clickAt(page, [110, 85]);
        await waitForLine(page, since, /TETRIS/);
        await moveTo(page, 110, 85);
        await shoot(page, 'web_folder.png');
        await page.close();

        const phone = await lib.openPage(context, {viewport: PHONE});
        await lib.tapAt(phone, [40, 60]);     // Choose a color
        await lib.waitForGolden(phone, 'choice_box');
        await shoot(phone, 'web_phone.png');
        await phone.close();

        const full = await lib.openPage(context, {viewport: {width: 1280, height: 800}});
        await full.click('#full-screen');
        await lib.waitFor('full screen', () => full.evaluate(() => document.body.classList.contains('full')));
        await lib.waitFor('the picture refitted', async () => (await lib.canvasBox(full)).top < 10);
        await lib.clickAt(full, [40, 80]);    // Quit
        await lib.waitForGolden(full, 'confirm_box');
        await shoot(full, 'web_full_screen.png');
        await full.close();
    } finally {
        await context.chromium.stop();
        context.server.stop();
        fs.rmSync(parent, {recursive: true, force: true});
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
