// Screenshots of the web page for the README, from the served build in
// headless chromium: the menu with the cursor over it (docs/web_menu.png),
// and the file selector browsing a folder chosen on the page
// (docs/web_folder.png). Run by hand after a change to the page:
//
//     node tests/web/make_docs_screenshots.js
//
// and look at both pictures.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('./lib.js');

async function moveTo(page, x, y) {
    const point = await lib.pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
}

async function clickAt(page, x, y) {
    await moveTo(page, x, y);
    await page.mouse.down();
    await page.mouse.up();
    await lib.sleep(300);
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
    const server = await lib.startServer();
    const chromium = await lib.startBrowser();
    try {
        const page = await chromium.browser.newPage();
        await page.setViewport({width: 1100, height: 820});
        await page.goto(server.url);
        await page.waitForFunction(() => performance.getEntriesByName('brindlewick-first-frame').length > 0);
        await moveTo(page, 60, 62);
        await lib.sleep(300);
        await page.screenshot({path: path.join(lib.ROOT, 'docs/web_menu.png')});

        await (await page.$('#folder')).uploadFile(root);
        await lib.sleep(300);
        await clickAt(page, 40, 50);        // Load a file
        await clickAt(page, 258, 128);      // Close: the drive list
        await page.keyboard.type('d:');
        await clickAt(page, 258, 108);      // OK: D:
        await moveTo(page, 110, 85);
        await lib.sleep(300);
        await page.screenshot({path: path.join(lib.ROOT, 'docs/web_folder.png')});
        await page.close();
    } finally {
        await chromium.stop();
        server.stop();
        fs.rmSync(parent, {recursive: true, force: true});
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
