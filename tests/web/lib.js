// What the browser tests, the figures and the screenshots share: the build
// served on 127.0.0.1 by tools/serve-web.sh, Debian's chromium headless
// through puppeteer-core, and the program's screen read off the canvas.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '../..');
const CHROMIUM = process.env.BRINDLEWICK_CHROMIUM || '/usr/bin/chromium';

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

// Starts tools/serve-web.sh on a free port; resolves once it answers.
async function startServer() {
    const port = await freePort();
    const server = childProcess.spawn(path.join(ROOT, 'tools/serve-web.sh'), [String(port)], {
        stdio: ['ignore', 'ignore', 'pipe'],
    });
    let errors = '';
    server.stderr.on('data', (data) => { errors += data; });
    const url = `http://127.0.0.1:${port}/`;
    for (let i = 0; i < 100; ++i) {
        if (server.exitCode !== null) throw new Error('the server ended: ' + errors);
        if (await answers(url)) return {url, stop: () => server.kill('SIGTERM')};
        await sleep(50);
    }
    server.kill('SIGTERM');
    throw new Error('the server did not answer at ' + url);
}

// Chromium headless with a fresh profile, nothing fetched from outside.
async function startBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--autoplay-policy=no-user-gesture-required'];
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


// ---- for the node:test files (tests/web/*.test.js)

const SCREEN_WAIT_MS = 5000;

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

// A server and a browser for one test file: call in a describe's body.
function useBrowser(nodeTest) {
    const context = {};
    nodeTest.before(async () => {
        context.server = await startServer();
        context.chromium = await startBrowser();
    });
    nodeTest.after(async () => {
        if (context.chromium) await context.chromium.stop();
        if (context.server) context.server.stop();
    });
    return context;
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

module.exports = {waitFor, waitForGolden, useBrowser, openPage, closePage, clickAt, tapAt,
    accessibilityTree, axProperty, spokenText, pictureRatio};
Object.assign(module.exports, {ROOT, FRAME, sleep, startServer, startBrowser, readScreen, pictureFaults, canvasBox,
    fitPicture, screenDifference, toIndexed, pagePoint});
