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

// The canvas as {width, height, rgba}.
async function readScreen(page) {
    const shot = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 8192) {
            text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
        }
        return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
    });
    return {width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64')};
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

// The page position of the centre of framebuffer pixel (x, y).
async function pagePoint(page, x, y) {
    const box = await page.$eval('#screen', (canvas) => {
        const r = canvas.getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height, w: canvas.width, h: canvas.height};
    });
    return {x: box.left + (x + 0.5) * box.width / box.w, y: box.top + (y + 0.5) * box.height / box.h};
}

module.exports = {ROOT, sleep, startServer, startBrowser, readScreen, screenDifference, toIndexed, pagePoint};
