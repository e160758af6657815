// What the browser tests, the figures and the screenshots share: the web
// site (build/web/site) served on 127.0.0.1 by tools/serve-web.sh, Debian's
// chromium headless through puppeteer-core, the program's screen read off
// the canvas and compared with the golden images, and the page driven as
// people drive it (quick clicks, taps, typing at full speed).
//
// A test file uses them with node:test:
//
//     const {describe} = require('node:test');
//     const lib = require('./lib.js');
//     describe('the page', () => {
//         const env = lib.useBrowser();   // one server and browser for the file
//         lib.pageTest(env, 'a name', async (context) => {
//             const page = await lib.openProgram(context);
//             ...
//         });
//     });
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {readIndexedPng, writeIndexedPng} = require('./png.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build/web/site');
const CHROMIUM = process.env.BRINDLEWICK_CHROMIUM || '/usr/bin/chromium';
const GOLDEN_DIR = path.join(ROOT, 'tests/golden');
const ACTUAL_DIR = path.join(ROOT, 'build/web-tests/golden-actual');
// Goldens of screens only the page has: its built-in C: drive and a folder
// chosen on the page. The others are the native tests' own.
const OWN_GOLDENS = ['web_drive_c', 'web_folder', 'web_folder_inside', 'web_folder_dropped'];
const UPDATING = process.env.BRINDLEWICK_UPDATE_GOLDEN === '1';
const SCREEN_WAIT_MS = 5000;
// Long enough for a test on a loaded machine, short enough that a page that
// hangs fails its test rather than the whole run.
const TEST_TIMEOUT_MS = 60000;

// The framebuffer points of the controls the tests click, from the one table
// the C++ and shell tests use too (tests/support/controls.txt, checked there
// against the program's own zone tables).
const CONTROLS = new Map(fs.readFileSync(path.join(ROOT, 'tests/support/controls.txt'), 'utf8')
    .split('\n').filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => {
        const [name, x, y] = line.trim().split(/\s+/);
        return [name, [Number(x), Number(y)]];
    }));

function control(name) {
    const point = CONTROLS.get(name);
    if (!point) throw new Error(`no control "${name}" in tests/support/controls.txt`);
    return point;
}

const MENU = {load: control('menu_load_file'), color: control('menu_choose_color'),
    hitKey: control('menu_hit_key'), quit: control('menu_quit')};
const YES = control('quit_yes');
const SELECTOR_OK = control('selector_ok');
const SELECTOR_CLOSE = control('selector_close');
const RED_OPTION = control('color_red');
const [SELECTOR_ROW_X, SELECTOR_FIRST_ROW_Y] = control('selector_first_row');
const selectorRowY = (row) => SELECTOR_FIRST_ROW_Y + 10 * row;
// Where the cursor is parked for pictures of the file selector: out of its
// window, on no control.
const PARK = [10, 180];
const NAME_FIELD = [112, 166, 290, 178];
const PALETTE = {black: 0x000000, green: 0x00aa00, red: 0xaa0000, brown: 0xaa5500};
// The file selector's name field: character n (from 1) in the cell from
// x = 106 + 8n, eight pixels wide; it takes at most 14 characters.
const NAME_CELL_X0 = 106;
const NAME_LENGTH_MAX = 14;

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

function answers(url) {
    return new Promise((resolve) => {
        http.get(url, (response) => {
            response.resume();
            resolve(response.statusCode === 200);
        }).on('error', () => resolve(false));
    });
}

// Starts tools/serve-web.sh on a free port, serving the built site or the
// folder given; resolves once it answers.
async function startServer(site = SITE) {
    const port = await freePort();
    const server = childProcess.spawn(path.join(ROOT, 'tools/serve-web.sh'),
        ['--directory', site, String(port)], {stdio: ['ignore', 'ignore', 'pipe']});
    let errors = '';
    server.stderr.on('data', (data) => { errors += data; });
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 100; ++i) {
        if (server.exitCode !== null) throw new Error('the server ended: ' + errors);
        if (await answers(url)) {
            return {url, port, stop: () => server.kill('SIGTERM'),
                ended: () => new Promise((resolve) => {
                    if (server.exitCode !== null || server.signalCode !== null) resolve();
                    else server.once('exit', resolve);
                })};
        }
        await sleep(50);
    }
    server.kill('SIGTERM');
    throw new Error('the server did not answer at ' + url);
}

// Chromium headless with a fresh profile, nothing fetched from outside.
// Headless chromium still builds the browser's own hidden pages for every
// browser context (the address bar's suggestions, which load some 300
// scripts in a renderer of their own): on two cores they took the CPU from
// the page under test, and made every first-frame figure swing by a third.
// Nothing here shows them.
const HIDDEN_BROWSER_PAGES = ['PreloadTopChromeWebUI', 'WebUIOmniboxPopup', 'WebUIOmniboxAimPopup',
    'WebUIOmniboxFullPopup'];

async function startBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--autoplay-policy=no-user-gesture-required',
        '--disable-features=' + HIDDEN_BROWSER_PAGES.join(',')];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM, headless: true, args, userDataDir: profile,
        defaultViewport: {width: 1000, height: 800},
    });
    return {
        browser,
        stop: async () => {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

// The framebuffer's size: the program's one graphics mode.
const FRAME = {width: 320, height: 200};

// The picture's place on the canvas and the centres of its pixels, as the
// window's maths (src/host/picture.h) has them: the page's C++ draws with
// that maths, and these JavaScript copies check that it did. Run in the page
// too (see pictureFunctions).
function fitPicture(windowW, windowH) {
    let w, h;
    if (windowW * 3 >= windowH * 4) {
        h = windowH;
        w = Math.floor(windowH * 4 / 3);
    } else {
        w = windowW;
        h = Math.floor(windowW * 3 / 4);
    }
    return {x: Math.floor((windowW - w) / 2), y: Math.floor((windowH - h) / 2), w, h};
}

function frameCentreToWindow(cell, rectPos, rectSize, frameSize) {
    return rectPos + Math.floor((2 * cell + 1) * rectSize / (2 * frameSize));
}

// The same functions' source, for page.evaluate.
const pictureFunctions = `${fitPicture}; ${frameCentreToWindow};`;

// The canvas's size in device pixels and its content box in CSS pixels.
async function canvasBox(page) {
    return page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        const style = getComputedStyle(canvas);
        const left = parseFloat(style.borderLeftWidth), top = parseFloat(style.borderTopWidth);
        return {left: r.left + left, top: r.top + top,
            width: r.width - left - parseFloat(style.borderRightWidth),
            height: r.height - top - parseFloat(style.borderBottomWidth),
            w: canvas.width, h: canvas.height};
    });
}

// The screen the canvas shows, as {width, height, rgba} in framebuffer
// pixels: the canvas sampled at the centre of every emulated pixel.
async function readScreen(page) {
    const shot = await page.evaluate((functions, frame) => {
        const {fitPicture, frameCentreToWindow} = new Function(`${functions}; return {fitPicture, frameCentreToWindow};`)();
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const r = fitPicture(canvas.width, canvas.height);
        const out = new Uint8Array(frame.width * frame.height * 4);
        for (let y = 0; y < frame.height; ++y) {
            const cy = frameCentreToWindow(y, r.y, r.h, frame.height);
            for (let x = 0; x < frame.width; ++x) {
                const cx = frameCentreToWindow(x, r.x, r.w, frame.width);
                const from = (cy * canvas.width + cx) * 4, to = (y * frame.width + x) * 4;
                for (let c = 0; c < 4; ++c) out[to + c] = data[from + c];
            }
        }
        let text = '';
        for (let i = 0; i < out.length; i += 8192) {
            text += String.fromCharCode.apply(null, out.subarray(i, i + 8192));
        }
        return {width: frame.width, height: frame.height, rgba: btoa(text)};
    }, pictureFunctions, FRAME);
    return {width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64')};
}

// Checks every canvas pixel against the screen: outside the picture black;
// inside it, a pixel that lies within one emulated pixel has exactly its
// colour, and one across an edge (the only soft ones, one device pixel wide)
// has each channel between those of the emulated pixels it covers. Returns
// the count of pixels that break that, and the first of them.
async function pictureFaults(page) {
    return page.evaluate((functions, frame) => {
        const {fitPicture} = new Function(`${functions}; return {fitPicture};`)();
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const r = fitPicture(canvas.width, canvas.height);
        // The emulated pixels a picture pixel covers along an axis.
        const covered = (i, size, frameSize) =>
            [Math.floor(i * frameSize / size), Math.min(Math.floor(((i + 1) * frameSize - 1) / size), frameSize - 1)];
        // The colour at the centre of each emulated pixel.
        const centre = (x, y) => {
            const cx = r.x + Math.floor((2 * x + 1) * r.w / (2 * frame.width));
            const cy = r.y + Math.floor((2 * y + 1) * r.h / (2 * frame.height));
            return (cy * canvas.width + cx) * 4;
        };
        let faults = 0, first = '';
        const fault = (x, y, why) => {
            if (faults++ === 0) first = `(${x}, ${y}) of ${canvas.width}x${canvas.height}: ${why}`;
        };
        for (let y = 0; y < canvas.height; ++y) {
            for (let x = 0; x < canvas.width; ++x) {
                const at = (y * canvas.width + x) * 4;
                const inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (!inside) {
                    if (data[at] || data[at + 1] || data[at + 2]) fault(x, y, 'not black outside the picture');
                    continue;
                }
                const [x0, x1] = covered(x - r.x, r.w, frame.width);
                const [y0, y1] = covered(y - r.y, r.h, frame.height);
                const corners = [centre(x0, y0), centre(x1, y0), centre(x0, y1), centre(x1, y1)];
                for (let c = 0; c < 3; ++c) {
                    const values = corners.map((i) => data[i + c]);
                    if (data[at + c] < Math.min(...values) || data[at + c] > Math.max(...values)) {
                        fault(x, y, `channel ${c} ${data[at + c]} outside ${values}`);
                        break;
                    }
                }
            }
        }
        return {faults, first, picture: r, canvas: [canvas.width, canvas.height]};
    }, pictureFunctions, FRAME);
}

// Empty when the canvas shows the indexed image exactly; otherwise names the
// first pixel that differs.
function screenDifference(expected, shot) {
    if (expected.width !== shot.width || expected.height !== shot.height) {
        return `size ${shot.width}x${shot.height}, expected ${expected.width}x${expected.height}`;
    }
    for (let i = 0; i < expected.pixels.length; ++i) {
        const rgb = expected.palette[expected.pixels[i]];
        const actual = (shot.rgba[i * 4] << 16) | (shot.rgba[i * 4 + 1] << 8) | shot.rgba[i * 4 + 2];
        if (actual !== rgb || shot.rgba[i * 4 + 3] !== 255) {
            return `first difference at (${i % shot.width}, ${Math.floor(i / shot.width)}): expected ` +
                `#${rgb.toString(16).padStart(6, '0')}, got #${actual.toString(16).padStart(6, '0')}`;
        }
    }
    return '';
}

// The canvas as an indexed image over the given palette; null when a pixel
// has a colour the palette lacks.
function toIndexed(shot, palette) {
    const pixels = new Uint8Array(shot.width * shot.height);
    for (let i = 0; i < pixels.length; ++i) {
        const rgb = (shot.rgba[i * 4] << 16) | (shot.rgba[i * 4 + 1] << 8) | shot.rgba[i * 4 + 2];
        const index = palette.indexOf(rgb);
        if (index < 0) return null;
        pixels[i] = index;
    }
    return {width: shot.width, height: shot.height, palette, pixels};
}

// The page position (CSS pixels) of the centre of framebuffer pixel (x, y).
async function pagePoint(page, x, y) {
    const box = await canvasBox(page);
    const r = fitPicture(box.w, box.h);
    const cx = frameCentreToWindow(x, r.x, r.w, FRAME.width) + 0.5;
    const cy = frameCentreToWindow(y, r.y, r.h, FRAME.height) + 0.5;
    return {x: box.left + cx * box.width / box.w, y: box.top + cy * box.height / box.h};
}

async function waitUntil(what, check, timeoutMs = SCREEN_WAIT_MS) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        if (await check()) return;
        if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
        await sleep(50);
    }
}

// Waits until the canvas shows the golden image name exactly. A screen that
// does not come within a few seconds fails: the message names the first
// differing pixel, and the canvas is written to build/web-tests/golden-actual/.
// With BRINDLEWICK_UPDATE_GOLDEN=1, the goldens only these tests own are
// written instead.
async function waitForScreen(page, name) {
    const golden = path.join(GOLDEN_DIR, name + '.png');
    if (UPDATING && OWN_GOLDENS.includes(name)) {
        await sleep(1000);
        const expected = readIndexedPng(path.join(GOLDEN_DIR, 'start_screen.png'));
        const image = toIndexed(await readScreen(page), expected.palette);
        if (!image) throw new Error(name + ': the canvas has colours outside the palette');
        writeIndexedPng(golden, image);
        console.log(`    wrote ${golden}`);
        return;
    }
    const expected = readIndexedPng(golden);
    const deadline = Date.now() + SCREEN_WAIT_MS;
    let difference, shot;
    do {
        shot = await readScreen(page);
        difference = screenDifference(expected, shot);
        if (!difference) return;
        await sleep(50);
    } while (Date.now() < deadline);
    fs.mkdirSync(ACTUAL_DIR, {recursive: true});
    const actual = toIndexed(shot, expected.palette);
    const kept = path.join(ACTUAL_DIR, name + '.png');
    if (actual) writeIndexedPng(kept, actual);
    throw new Error(`${name}: ${difference}${actual ? '; actual image: ' + kept : ''}`);
}

// Pixels of one colour in the framebuffer rectangle (x1, y1) to (x2, y2),
// of the canvas as read now or of a shot taken before.
async function countColour(page, [x1, y1, x2, y2], rgb, shot = null) {
    const screen = shot || await readScreen(page);
    let count = 0;
    for (let y = y1; y <= y2; ++y) {
        for (let x = x1; x <= x2; ++x) {
            const i = (y * screen.width + x) * 4;
            if (((screen.rgba[i] << 16) | (screen.rgba[i + 1] << 8) | screen.rgba[i + 2]) === rgb) ++count;
        }
    }
    return count;
}

// The characters the name field shows: its cells with ink, counted from
// the first (every character the tests type has ink).
async function nameFieldLength(page) {
    const shot = await readScreen(page);
    let length = 0;
    while (length < NAME_LENGTH_MAX) {
        const x = NAME_CELL_X0 + 8 * (length + 1);
        const ink = await countColour(page, [x, NAME_FIELD[1], x + 7, NAME_FIELD[3]], PALETTE.black, shot);
        if (ink === 0) break;
        ++length;
    }
    return length;
}

// Types at full speed into the file selector, then waits until the name
// field shows what was typed after what it held (up to its 14 characters):
// the selector takes one key a pass, and a click that came sooner would act
// on the name typed so far, as at the PC.
async function typeName(page, text) {
    const before = await nameFieldLength(page);
    const expected = Math.min(before + text.length, NAME_LENGTH_MAX);
    await page.keyboard.type(text);
    await waitUntil(`"${text}" in the name field (${expected} characters)`,
        async () => (await nameFieldLength(page)) === expected);
}

async function move(page, [x, y]) {
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
}

// A quick click: press and release straight after each other.
async function click(page, at) {
    await move(page, at);
    await page.mouse.down();
    await page.mouse.up();
}

async function tap(page, [x, y]) {
    const point = await pagePoint(page, x, y);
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
        throw new Error(`${error.message}; the page shows ${JSON.stringify(await endLine(page))}`,
            {cause: error});
    }
}

// A new page with the program at its start screen. Errors the page throws
// are kept in context.errors, which fail the test (pageTest).
async function openProgram(context, beforeLoad, url = context.url) {
    const page = await context.browser.newPage();
    page.on('pageerror', (error) => context.errors.push(error.message));
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url);
    await waitForScreen(page, 'start_screen');
    return page;
}

// The file selector on the built-in C:, cursor parked out of its window.
// The menu acts where the pointer is once the button is up, so the pointer
// stays on the entry until the selector's frame shows.
async function openSelector(page) {
    await click(page, MENU.load);
    await waitUntil('the file selector\'s frame', async () =>
        (await countColour(page, [50, 0, 269, 0], PALETTE.brown)) === 220);
    await move(page, PARK);
    await waitForScreen(page, 'web_drive_c');
}

// A double click on the selector's row `row` (two quick clicks), the pointer
// parked, and the screen then expected.
async function openRow(page, row, screen) {
    await click(page, [SELECTOR_ROW_X, selectorRowY(row)]);
    await click(page, [SELECTOR_ROW_X, selectorRowY(row)]);
    await move(page, PARK);
    await waitForScreen(page, screen);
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

// One server and one browser for the tests of a file (node:test runs each
// file in a process of its own): env.server, env.chromium, and env.browser
// and env.url once they are up. Call in a describe's body.
function useBrowser(nodeTest = require('node:test')) {
    const {after, before} = nodeTest;
    const env = {};
    before(async () => {
        env.server = await startServer();
        env.chromium = await startBrowser();
        env.browser = env.chromium.browser;
        env.url = env.server.url;
    });
    after(async () => {
        if (env.chromium) await env.chromium.stop();
        if (env.server) env.server.stop();
    });
    return env;
}

// Screenshots of the pages a failed test left open, for a look.
async function keepFailedPages(browser, name) {
    fs.mkdirSync(ACTUAL_DIR, {recursive: true});
    const pages = (await browser.pages()).filter((page) => page.url().startsWith('http'));
    for (const [i, page] of pages.entries()) {
        const file = path.join(ACTUAL_DIR, `${name.replace(/[^A-Za-z0-9]+/g, '_')}-${i}.png`);
        await page.screenshot({path: file}).catch((error) => {
            console.log(`      no screenshot of a page left: ${error.message}`);
        });
        console.log(`      page left: ${file}`);
        await page.close().catch(() => { /* closed meanwhile */ });
    }
}

// A node:test test of the page: body(context), context being {browser,
// url, errors}. Fails on errors the page threw; a failed test leaves
// screenshots of the pages it left open.
function pageTest(env, name, body, timeout = TEST_TIMEOUT_MS) {
    const {test} = require('node:test');
    test(name, {timeout}, async () => {
        const context = {browser: env.browser, url: env.url, errors: []};
        try {
            await body(context);
            if (context.errors.length) throw new Error('page errors: ' + context.errors.join('; '));
        } catch (error) {
            await keepFailedPages(env.browser, name);
            throw error;
        }
    });
}

// ---- for the node:test files (tests/web/*.test.js)

// Polls check until it says yes; fails naming what it waited for.
async function waitFor(what, check, timeoutMs = SCREEN_WAIT_MS) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        if (await check()) return;
        if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
        await sleep(25);
    }
}

// Waits until the canvas shows golden image tests/golden/<name>.png exactly,
// sampled at the centre of every emulated pixel.
async function waitForGolden(page, name) {
    const {readIndexedPng} = require('./png.js');
    const expected = readIndexedPng(path.join(ROOT, 'tests/golden', name + '.png'));
    let difference = '';
    try {
        await waitFor(name, async () => {
            difference = screenDifference(expected, await readScreen(page));
            return difference === '';
        });
    } catch (error) {
        const {writeIndexedPng} = require('./png.js');
        const actual = toIndexed(await readScreen(page), expected.palette);
        const kept = path.join(ROOT, 'build/web-tests/golden-actual', name + '.png');
        if (actual) {
            fs.mkdirSync(path.dirname(kept), {recursive: true});
            writeIndexedPng(kept, actual);
        }
        throw new Error(`${name}: ${difference}${actual ? '; actual image: ' + kept : ''}`, {cause: error});
    }
}


// Opens the page with the given viewport (puppeteer's: width, height,
// deviceScaleFactor, isMobile, hasTouch) and waits for the start screen.
// Errors the page throws fail the test when it closes the page (closePage).
async function openPage(context, {viewport, beforeLoad} = {}) {
    const page = await context.chromium.browser.newPage();
    page.pageErrors = [];
    page.on('pageerror', (error) => page.pageErrors.push(error.message));
    if (viewport) await page.setViewport(viewport);
    if (beforeLoad) await beforeLoad(page);
    await page.goto(context.server.url);
    await waitForGolden(page, 'start_screen');
    return page;
}

async function closePage(page) {
    const errors = page.pageErrors;
    await page.close();
    if (errors.length) throw new Error('page errors: ' + errors.join('; '));
}

// A quick click at framebuffer pixel (x, y): press and release straight
// after each other.
async function clickAt(page, [x, y]) {
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.mouse.up();
}

async function tapAt(page, [x, y]) {
    const point = await pagePoint(page, x, y);
    await page.touchscreen.tap(point.x, point.y);
}

// Chromium's accessibility tree, as screen readers get it.
async function accessibilityTree(page) {
    const session = await page.target().createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes;
}

function axProperty(node, name) {
    const property = (node.properties || []).find((p) => p.name === name);
    return property ? property.value.value : undefined;
}

// What the page's words for screen readers (the live region #said) hold, a
// line each time it spoke; fails unless chromium's accessibility tree has
// that element as a polite live region.
async function spokenText(page) {
    const session = await page.target().createCDPSession();
    try {
        const {root} = await session.send('DOM.getDocument', {depth: 0});
        const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#said'});
        const {node: said} = await session.send('DOM.describeNode', {nodeId});
        const {nodes} = await session.send('Accessibility.getFullAXTree');
        const byId = new Map(nodes.map((node) => [node.nodeId, node]));
        const region = nodes.find((node) => node.backendDOMNodeId === said.backendNodeId);
        if (!region || axProperty(region, 'live') !== 'polite') throw new Error('#said is no polite live region');
        const lines = [];
        const collect = (node, into) => {
            if (node.role && node.role.value === 'StaticText' && node.name) into.push(node.name.value);
            for (const child of node.childIds || []) {
                if (byId.has(child)) collect(byId.get(child), into);
            }
        };
        for (const child of region.childIds || []) {
            const texts = [];
            if (byId.has(child)) collect(byId.get(child), texts);
            lines.push(texts.join(' '));
        }
        return lines.join('\n');
    } finally {
        await session.detach();
    }
}

// The largest 4:3 box of the viewport and the picture's width, in CSS
// pixels.
async function pictureRatio(page) {
    const box = await canvasBox(page);
    const viewport = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    const largest = Math.min(viewport[0], viewport[1] * 4 / 3);
    const picture = fitPicture(box.w, box.h).w * box.width / box.w;
    return {ratio: picture / largest, picture, largest, box};
}

module.exports = {
    ROOT, SITE, sleep, startServer, control, startBrowser, readScreen, screenDifference, toIndexed, pagePoint,
    MENU, YES, SELECTOR_OK, SELECTOR_CLOSE, RED_OPTION, PARK, SELECTOR_ROW_X, selectorRowY,
    NAME_FIELD, PALETTE, waitUntil, waitForScreen, countColour, nameFieldLength, typeName, move,
    click, tap, endLine, waitForEnd, openProgram, openSelector, openRow, openSelectorOnD, makeFolder,
    useBrowser, pageTest, FRAME, pictureFaults, canvasBox, fitPicture, waitFor, waitForGolden, openPage,
    closePage, clickAt, tapAt, accessibilityTree, axProperty, spokenText, pictureRatio,
};
