// Screenshots of the web page for the README, from the served site in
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

// Until the canvas shows something else than it did.
async function waitForChange(page, before) {
    await lib.waitUntil('the picture to change', async () =>
        !(await lib.readScreen(page)).rgba.equals(before.rgba));
}

async function moveTo(page, at) {
    const before = await lib.readScreen(page);
    await lib.move(page, at);
    await waitForChange(page, before);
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
        const context = {browser: chromium.browser, url: server.url, errors: []};
        const page = await lib.openProgram(context, (page) => page.setViewport({width: 1100, height: 820}));
        await moveTo(page, [60, 62]);
        await page.screenshot({path: path.join(lib.ROOT, 'docs/web_menu.png')});

        await (await page.$('#folder')).uploadFile(root);
        await lib.waitUntil('the folder taken', async () =>
            (await page.$eval('#folder-note', (note) => note.textContent)).includes('My games'));
        await lib.openSelectorOnD(page);
        await moveTo(page, [110, 85]);
        await page.screenshot({path: path.join(lib.ROOT, 'docs/web_folder.png')});
        if (context.errors.length) throw new Error('page errors: ' + context.errors.join('; '));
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
