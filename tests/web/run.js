// Browser tests of the web build: the page in Debian's chromium, headless,
// driven as people drive it (mouse clicks, touch taps, typing at full speed,
// a folder picked through the page's directory input), with every screen read
// off the canvas and compared exactly with the golden images in tests/golden,
// the same files the native tests use.
//
//     node tests/web/run.js             # needs build/web (cmake --preset web)
//     BRINDLEWICK_UPDATE_GOLDEN=1 node tests/web/run.js    # writes the goldens
//                                       # only these tests own (see OWN_GOLDENS)
//
// A screen that does not match within a few seconds fails the test, names the
// first differing pixel and is written to build/web-tests/golden-actual/.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {readIndexedPng, writeIndexedPng} = require('./png.js');
const lib = require('./lib.js');

const GOLDEN_DIR = path.join(lib.ROOT, 'tests/golden');
const ACTUAL_DIR = path.join(lib.ROOT, 'build/web-tests/golden-actual');
// Goldens of screens only the page has: its built-in C: drive and a folder
// chosen on the page. The others are the native tests' own.
const OWN_GOLDENS = ['web_drive_c', 'web_folder', 'web_folder_inside', 'web_folder_dropped'];
const UPDATING = process.env.BRINDLEWICK_UPDATE_GOLDEN === '1';
const SCREEN_WAIT_MS = 5000;

// Framebuffer points: the menu entries, the boxes' controls, the place
// where the cursor is parked for pictures of the file selector.
const MENU = {load: [40, 50], color: [40, 60], hitKey: [40, 70], quit: [40, 80]};
const YES = [157, 113];
const SELECTOR_OK = [258, 108];
const SELECTOR_CLOSE = [258, 128];
const RED_OPTION = [100, 110];
const PARK = [10, 180];
const SELECTOR_ROW_X = 110;
const selectorRowY = (row) => 55 + 10 * row;
const NAME_FIELD = [112, 166, 290, 178];
const PALETTE = {black: 0x000000, green: 0x00aa00, red: 0xaa0000, brown: 0xaa5500};

async function waitForScreen(page, name) {
    const golden = path.join(GOLDEN_DIR, name + '.png');
    if (UPDATING && OWN_GOLDENS.includes(name)) {
        await lib.sleep(1000);
        const expected = readIndexedPng(path.join(GOLDEN_DIR, 'start_screen.png'));
        const image = lib.toIndexed(await lib.readScreen(page), expected.palette);
        if (!image) throw new Error(name + ': the canvas has colours outside the palette');
        writeIndexedPng(golden, image);
        console.log(`    wrote ${golden}`);
        return;
    }
    const expected = readIndexedPng(golden);
    const deadline = Date.now() + SCREEN_WAIT_MS;
    let difference = '', shot = null;
    do {
        shot = await lib.readScreen(page);
        difference = lib.screenDifference(expected, shot);
        if (!difference) return;
        await lib.sleep(50);
    } while (Date.now() < deadline);
    fs.mkdirSync(ACTUAL_DIR, {recursive: true});
    const actual = lib.toIndexed(shot, expected.palette);
    const kept = path.join(ACTUAL_DIR, name + '.png');
    if (actual) writeIndexedPng(kept, actual);
    throw new Error(`${name}: ${difference}${actual ? '; actual image: ' + kept : ''}`);
}

// Pixels of one colour in the framebuffer rectangle (x1, y1) to (x2, y2).
async function countColour(page, [x1, y1, x2, y2], rgb) {
    const shot = await lib.readScreen(page);
    let count = 0;
    for (let y = y1; y <= y2; ++y) {
        for (let x = x1; x <= x2; ++x) {
            const i = (y * shot.width + x) * 4;
            if (((shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2]) === rgb) ++count;
        }
    }
    return count;
}

// Types at full speed into the file selector, then waits until the name
// field shows all of it: the selector takes one key a pass, and a click
// that came sooner would act on the name typed so far, as at the PC.
async function typeName(page, text) {
    const before = await countColour(page, NAME_FIELD, PALETTE.black);
    await page.keyboard.type(text);
    let last = -1;
    await waitUntil(`"${text}" in the name field`, async () => {
        const now = await countColour(page, NAME_FIELD, PALETTE.black);
        const settled = now !== before && now === last;
        last = now;
        if (!settled) await lib.sleep(100);
        return settled;
    });
}

async function waitUntil(what, check, timeoutMs = SCREEN_WAIT_MS) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        if (await check()) return;
        if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
        await lib.sleep(50);
    }
}

async function move(page, [x, y]) {
    const point = await lib.pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
}

// A quick click: press and release straight after each other.
async function click(page, at) {
    await move(page, at);
    await page.mouse.down();
    await page.mouse.up();
}

async function tap(page, [x, y]) {
    const point = await lib.pagePoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}

async function endLine(page) {
    return page.$eval('#exit-line', (line) =>
        (document.body.classList.contains('ended') ? line.textContent : ''));
}

async function waitForEnd(page, code) {
    const expected = `Program ended with exit code ${code}.`;
    try {
        await waitUntil(`"${expected}"`, async () => (await endLine(page)) === expected);
    } catch (error) {
        throw new Error(`${error.message}; the page shows ${JSON.stringify(await endLine(page))}`);
    }
}

async function openProgram(context, beforeLoad) {
    const page = await context.browser.newPage();
    page.on('pageerror', (error) => context.errors.push(error.message));
    if (beforeLoad) await beforeLoad(page);
    await page.goto(context.url);
    await waitForScreen(page, 'start_screen');
    return page;
}

// The file selector on the built-in C:, cursor parked out of its window.
async function openSelector(page) {
    await click(page, MENU.load);
    await lib.sleep(300);
    await move(page, PARK);
}

// Close at a drive's root shows the drive list, where a typed drive is taken.
async function openSelectorOnD(page) {
    await openSelector(page);
    await click(page, SELECTOR_CLOSE);
    await typeName(page, 'd:');
    await click(page, SELECTOR_OK);
    await move(page, PARK);
}

// A folder with long, lower-case and UTF-8 names, and one level below.
function makeFolder() {
    const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-folder-'));
    const root = path.join(parent, 'My long folder name');
    const files = ['Programs of mine/a long program name.exe', 'Programs of mine/tiny.exe',
        'Ünïcødé wörds.exe', 'plain.exe', 'notes about this.txt', 'zzz last directory/inside.exe'];
    for (const file of files) {
        fs.mkdirSync(path.dirname(path.join(root, file)), {recursive: true});
        fs.writeFileSync(path.join(root, file), 'not to be read');
    }
    return {parent, root};
}

const tests = [];
function test(name, body) {
    tests.push({name, body});
}

test('the start screen, exact; the canvas is drawn only when the picture changes', async (context) => {
    const page = await openProgram(context, (page) => page.evaluateOnNewDocument(() => {
        window.canvasDraws = 0;
        const putImageData = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function(...args) {
            ++window.canvasDraws;
            return putImageData.apply(this, args);
        };
    }));
    const draws = () => page.evaluate(() => window.canvasDraws);
    const atStart = await draws();
    await lib.sleep(1000);
    if (await draws() !== atStart) throw new Error(`the idle menu was drawn ${await draws() - atStart} times`);
    await move(page, [200, 150]);
    await waitUntil('the cursor drawn at its new place', async () => (await draws()) > atStart);
    await page.close();
});

test('mouse: "Hit a key" shows the message box; a click and a key each answer it', async (context) => {
    const page = await openProgram(context);
    await click(page, MENU.hitKey);
    await waitForScreen(page, 'message_box');
    // "Mouse clicked" is two cells longer than '"x" key hit', in colour 1.
    const tail = [288, 92, 303, 99];
    await click(page, [160, 125]);
    await waitUntil('"Mouse clicked"', async () => (await countColour(page, tail, PALETTE.green)) > 10);
    await waitUntil('the result wiped', async () => (await countColour(page, tail, PALETTE.green)) === 0);
    await click(page, MENU.hitKey);
    await waitForScreen(page, 'message_box');
    await page.keyboard.type('x');
    await waitUntil("'\"x\" key hit'", async () =>
        (await countColour(page, [200, 92, 287, 99], PALETTE.green)) > 10 &&
        (await countColour(page, tail, PALETTE.green)) === 0);
    await page.close();
});

test('touch: taps open the choice box and choose "Red"', async (context) => {
    const page = await openProgram(context);
    await tap(page, MENU.color);
    await waitForScreen(page, 'choice_box');
    await tap(page, RED_OPTION);
    await waitUntil('"Red" in red', async () => (await countColour(page, [200, 102, 223, 109], PALETTE.red)) > 10);
    await page.close();
});

test('Quit, YES: exit code 0, the canvas closed; Run again starts afresh', async (context) => {
    const page = await openProgram(context);
    await click(page, MENU.quit);
    await waitForScreen(page, 'confirm_box');
    await click(page, YES);
    await waitForEnd(page, 0);
    if (await page.$eval('#screen', (canvas) => getComputedStyle(canvas).display) !== 'none') {
        throw new Error('the canvas is still shown after the end');
    }
    const console = await page.$eval('#console', (pre) => pre.textContent);
    if (console !== '') throw new Error(`console text after Quit: ${JSON.stringify(console)}`);
    await page.click('#run-again');
    await waitForScreen(page, 'start_screen');
    if (await endLine(page) !== '') throw new Error('the end line stays during the new run');
    await tap(page, MENU.quit);
    await waitForScreen(page, 'confirm_box');
    await tap(page, YES);
    await waitForEnd(page, 0);
    await page.close();
});

// Ctrl-Break is no key for the key test: the next key read writes "^C" and
// ends the program, whatever the key would have done.
test('Ctrl+Break at the menu, then "y" in the Yes/No box: "^C" and exit code 255', async (context) => {
    const page = await openProgram(context);
    await page.keyboard.down('Control');
    await page.keyboard.press('Pause');
    await page.keyboard.up('Control');
    await click(page, MENU.quit);
    await waitForScreen(page, 'confirm_box');
    await page.keyboard.type('y');
    await waitForEnd(page, 255);
    const console = await page.$eval('#console', (pre) => pre.textContent);
    if (console !== '^C\n') throw new Error(`console: ${JSON.stringify(console)}`);
    await page.close();
});

// The file selector beeps at the fifteenth character typed into its name.
test('the speaker: a beep is a 440 Hz tone that ends; without Web Audio the program goes on', async (context) => {
    for (const audio of [true, false]) {
        const page = await openProgram(context, (page) => page.evaluateOnNewDocument((withAudio) => {
            window.speakerValues = [];
            if (!withAudio) {
                window.AudioContext = undefined;
                window.webkitAudioContext = undefined;
                return;
            }
            const setValueAtTime = AudioParam.prototype.setValueAtTime;
            AudioParam.prototype.setValueAtTime = function(value, time) {
                window.speakerValues.push(value);
                return setValueAtTime.call(this, value, time);
            };
        }, audio));
        await openSelector(page);
        await typeName(page, 'ABCDEFGHIJKLMNO');
        await page.keyboard.press('Escape');
        await waitUntil('"Aborted"', async () => (await countColour(page, [200, 92, 255, 99], PALETTE.green)) > 10);
        const values = await page.evaluate(() => window.speakerValues);
        if (audio) {
            if (!values.some((hz) => Math.abs(hz - 440) < 2)) throw new Error(`no 440 Hz tone: ${values}`);
            if (values[values.length - 1] !== 0) throw new Error(`the tone did not end: ${values}`);
        } else if (values.length !== 0) {
            throw new Error(`tones without audio: ${values}`);
        }
        await page.close();
    }
});

// GAMES on the built-in C: holds what the native tests' fixture tree holds,
// so its picture is theirs.
test('the file selector over the built-in C:, and a directory entered with two clicks', async (context) => {
    const page = await openProgram(context);
    await openSelector(page);
    await waitForScreen(page, 'web_drive_c');
    await click(page, [SELECTOR_ROW_X, selectorRowY(0)]);
    await click(page, [SELECTOR_ROW_X, selectorRowY(0)]);
    await move(page, PARK);
    await waitForScreen(page, 'file_selector_directory');
    await page.close();
});

test('a folder chosen on the page is D:, with 8.3 names and aliases', async (context) => {
    const folder = makeFolder();
    try {
        const page = await openProgram(context);
        const input = await page.$('#folder');
        await input.uploadFile(folder.root);
        await waitUntil('the folder taken', async () =>
            (await page.$eval('#folder-note', (note) => note.textContent)).includes('My long folder name'));
        await openSelectorOnD(page);
        await waitForScreen(page, 'web_folder');
        await click(page, [SELECTOR_ROW_X, selectorRowY(0)]);
        await click(page, [SELECTOR_ROW_X, selectorRowY(0)]);
        await move(page, PARK);
        await waitForScreen(page, 'web_folder_inside');
        await page.close();
    } finally {
        fs.rmSync(folder.parent, {recursive: true, force: true});
    }
});

// A folder dropped on the page: the same names as through the input, and
// its empty directories too, which only a drop gives.
test('a folder dropped on the page is D:, empty directories included', async (context) => {
    const folder = makeFolder();
    fs.mkdirSync(path.join(folder.root, 'an empty directory'));
    try {
        const page = await openProgram(context);
        const session = await page.target().createCDPSession();
        const data = {items: [], files: [folder.root], dragOperationsMask: 1};
        const at = await lib.pagePoint(page, 160, 100);
        for (const type of ['dragEnter', 'dragOver', 'drop']) {
            await session.send('Input.dispatchDragEvent', {type, x: at.x, y: at.y, data});
        }
        await waitUntil('the folder taken', async () =>
            (await page.$eval('#folder-note', (note) => note.textContent)).includes('My long folder name'));
        await openSelectorOnD(page);
        await waitForScreen(page, 'web_folder_dropped');
        await page.close();
    } finally {
        fs.rmSync(folder.parent, {recursive: true, force: true});
    }
});

// Screenshots of the pages a failed test left open, for a look.
async function keepFailedPages(browser, name) {
    fs.mkdirSync(ACTUAL_DIR, {recursive: true});
    const pages = (await browser.pages()).filter((page) => page.url().startsWith('http'));
    for (const [i, page] of pages.entries()) {
        const file = path.join(ACTUAL_DIR, `${name.replace(/[^A-Za-z0-9]+/g, '_')}-${i}.png`);
        await page.screenshot({path: file}).catch(() => {});
        console.log(`      page left: ${file}`);
        await page.close().catch(() => {});
    }
}

async function main() {
    const only = process.argv[2];
    const server = await lib.startServer();
    const chromium = await lib.startBrowser();
    let failed = 0;
    try {
        for (const {name, body} of tests) {
            if (only && !name.includes(only)) continue;
            const context = {browser: chromium.browser, url: server.url, errors: []};
            const started = Date.now();
            try {
                await body(context);
                if (context.errors.length) throw new Error('page errors: ' + context.errors.join('; '));
                console.log(`ok    ${name} (${Date.now() - started} ms)`);
            } catch (error) {
                ++failed;
                console.log(`FAIL  ${name}\n      ${error.message}`);
                await keepFailedPages(chromium.browser, name);
            }
        }
    } finally {
        await chromium.stop();
        server.stop();
    }
    console.log(failed ? `${failed} browser test(s) failed` : 'all browser tests passed');
    process.exit(failed ? 1 : 0);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
