// A folder of the user's own as D:, chosen through the page's directory input
// or dropped on the page: only its names are taken, shown with their 8.3
// names and aliases, compared exactly with the page's own goldens.
'use strict';
const {describe} = require('node:test');
const fs = require('fs');
const path = require('path');
const lib = require('./lib.js');


async function waitForFolderTaken(page) {
    await lib.waitUntil('the folder taken', async () =>
        (await page.$eval('#folder-note', (note) => note.textContent)).includes('My long folder name'));
}

describe('a folder of ones own as D:', () => {
    const env = lib.useBrowser();

    lib.pageTest(env, 'a folder chosen on the page is D:, with 8.3 names and aliases', async (context) => {
        const folder = lib.makeFolder();
        try {
            const page = await lib.openProgram(context);
            const input = await page.$('#folder');
            await input.uploadFile(folder.root);
            await waitForFolderTaken(page);
            await lib.openSelectorOnD(page);
            await lib.waitForScreen(page, 'web_folder');
            await lib.openRow(page, 0, 'web_folder_inside');
            await page.close();
        } finally {
            fs.rmSync(folder.parent, {recursive: true, force: true});
        }
    });

    // The same names as through the input, and its empty directories too,
    // which only a drop gives.
    lib.pageTest(env, 'a folder dropped on the page is D:, empty directories included', async (context) => {
        const folder = lib.makeFolder();
        fs.mkdirSync(path.join(folder.root, 'an empty directory'));
        try {
            const page = await lib.openProgram(context);
            const session = await page.target().createCDPSession();
            const data = {items: [], files: [folder.root], dragOperationsMask: 1};
            const at = await lib.pagePoint(page, 160, 100);
            for (const type of ['dragEnter', 'dragOver', 'drop']) {
                await session.send('Input.dispatchDragEvent', {type, x: at.x, y: at.y, data});
            }
            await waitForFolderTaken(page);
            await lib.openSelectorOnD(page);
            await lib.waitForScreen(page, 'web_folder_dropped');
            await page.close();
        } finally {
            fs.rmSync(folder.parent, {recursive: true, force: true});
        }
    });
});
