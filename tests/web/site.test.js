// The site the web build leaves in build/web/site, as deployed: its files
// and their compressed copies, the serve script's answers, and the page as
// an installed app: after one visit it runs with no network and no server,
// and a new build replaces the old one on the next visit.
'use strict';
const {describe, test} = require('node:test');
const assert = require('node:assert/strict');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const lib = require('./lib.js');

const {MENU} = lib;

const TEXT_AND_WASM = ['index.html', 'brindlewick.js', 'brindlewick.wasm',
    'brindlewick.webmanifest', 'sw.js'];
const ICONS = {'icon-192.png': 192, 'icon-512.png': 512, 'favicon.png': 64};

function pngSize(file) {
    const data = fs.readFileSync(file);
    return [data.readUInt32BE(16), data.readUInt32BE(20)];
}

// GET of path from the server with the request headers given: status,
// headers and the body as sent.
function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        http.get(url, {headers}, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({
                status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks),
            }));
        }).on('error', reject);
    });
}

function decoded(answer) {
    const encoding = answer.headers['content-encoding'];
    if (encoding === 'br') return zlib.brotliDecompressSync(answer.body);
    if (encoding === 'gzip') return zlib.gunzipSync(answer.body);
    assert.equal(encoding, undefined);
    return answer.body;
}

// A copy of the site to change, as a deployment of one's own would be.
function copySite() {
    const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-site-'));
    const site = path.join(parent, 'site');
    fs.cpSync(lib.SITE, site, {recursive: true});
    return {parent, site};
}

// Makes the copy a newer build: another page, and a worker of another
// version, as the build would write them. The compressed copies of the
// changed files go, so the server sends the new ones.
function makeNextBuild(site) {
    const page = path.join(site, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Brindlewick</title>',
        '<title>Brindlewick, the next build</title>'));
    const worker = path.join(site, 'sw.js');
    const text = fs.readFileSync(worker, 'utf8');
    const version = text.match(/const VERSION = '([0-9a-f]+)';/)[1];
    fs.writeFileSync(worker, text.replace(`'${version}'`, `'${version}next'`));
    for (const file of ['index.html', 'sw.js']) {
        for (const suffix of ['.gz', '.br']) fs.rmSync(path.join(site, file + suffix), {force: true});
    }
    return `brindlewick-${version}next`;
}

async function cacheNames(page) {
    return page.evaluate(async () => (await caches.keys()).sort());
}

// Until the page is served by the service worker and its cache holds the site.
async function waitForWorker(page) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
    return cacheNames(page);
}

describe('the site', () => {
    test('build/web/site holds the site and nothing else, each text and wasm file with its gzip and brotli copies', () => {
        const expected = [...TEXT_AND_WASM, ...Object.keys(ICONS)];
        for (const file of TEXT_AND_WASM) expected.push(file + '.gz', file + '.br');
        assert.deepEqual(fs.readdirSync(lib.SITE).sort(), expected.sort());
        for (const file of TEXT_AND_WASM) {
            const original = fs.readFileSync(path.join(lib.SITE, file));
            assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(lib.SITE, file + '.gz'))).equals(original),
                file + '.gz');
            assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(lib.SITE, file + '.br')))
                .equals(original), file + '.br');
        }
        for (const [file, size] of Object.entries(ICONS)) {
            assert.deepEqual(pngSize(path.join(lib.SITE, file)), [size, size], file);
        }
        const manifest = JSON.parse(fs.readFileSync(path.join(lib.SITE, 'brindlewick.webmanifest'), 'utf8'));
        for (const icon of manifest.icons) {
            const [width, height] = icon.sizes.split('x').map(Number);
            assert.deepEqual(pngSize(path.join(lib.SITE, icon.src)), [width, height], icon.src);
        }
        const worker = fs.readFileSync(path.join(lib.SITE, 'sw.js'), 'utf8');
        assert.match(worker, /const VERSION = '[0-9a-f]{16}';/);
        const files = worker.match(/const FILES = '([^']*)'/)[1].split(' ');
        assert.deepEqual([...files].sort(), [...TEXT_AND_WASM.filter((f) => f !== 'sw.js'),
            ...Object.keys(ICONS)].sort());
    });

    test('the serve script: the site only, compressed as the browser accepts, with types and cache headers', async () => {
        const server = await lib.startServer();
        try {
            const cases = [
                {file: 'index.html', type: 'text/html; charset=utf-8'},
                {file: 'brindlewick.js', type: 'text/javascript; charset=utf-8'},
                {file: 'brindlewick.wasm', type: 'application/wasm'},
                {file: 'brindlewick.webmanifest', type: 'application/manifest+json'},
                {file: 'icon-192.png', type: 'image/png'},
            ];
            for (const {file, type} of cases) {
                const original = fs.readFileSync(path.join(lib.SITE, file));
                for (const [accept, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
                    const answer = await get(server.url + file, {'Accept-Encoding': accept});
                    const what = `${file} with Accept-Encoding "${accept}"`;
                    assert.equal(answer.status, 200, what);
                    assert.equal(answer.headers['content-type'], type, what);
                    assert.equal(answer.headers['cache-control'], 'no-cache', what);
                    assert.equal(answer.headers['content-encoding'],
                        file.endsWith('.png') ? undefined : encoding, what);
                    assert.ok(decoded(answer).equals(original), what);
                }
            }
            const page = await get(server.url, {'Accept-Encoding': 'gzip'});
            assert.ok(decoded(page).equals(fs.readFileSync(path.join(lib.SITE, 'index.html'))));
            const again = await get(server.url, {'Accept-Encoding': 'gzip', 'If-None-Match': page.headers.etag});
            assert.equal(again.status, 304);
            for (const outside of ['../CMakeCache.txt', '%2e%2e/CMakeCache.txt', 'compile_commands.json',
                'nothing.html']) {
                assert.equal((await get(server.url + outside)).status, 404, outside);
            }

            const busy = childProcess.spawnSync(path.join(lib.ROOT, 'tools/serve-web.sh'),
                [String(server.port)], {encoding: 'utf8', timeout: 10000});
            assert.equal(busy.status, 2, 'exit status on a busy port');
            assert.match(busy.stderr, new RegExp(`Port ${server.port} is already in use`));
            assert.doesNotMatch(busy.stderr, /Traceback/);
        } finally {
            server.stop();
        }
    });

    describe('in the browser', () => {
        const env = lib.useBrowser();

        lib.pageTest(env, 'the page installs as an app', async (context) => {
            const page = await lib.openProgram(context);
            await waitForWorker(page);
            const session = await page.target().createCDPSession();
            const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
            assert.deepEqual(installabilityErrors, []);
            const manifest = await session.send('Page.getAppManifest');
            assert.deepEqual(manifest.errors, []);
            await page.close();
        });

        lib.pageTest(env, 'after one visit the page runs with no network and no server', async (context) => {
            const server = await lib.startServer();
            const browserContext = await context.browser.createBrowserContext();
            try {
                const own = {browser: browserContext, url: server.url, errors: context.errors};
                const page = await lib.openProgram(own);
                const caches = await waitForWorker(page);
                assert.equal(caches.length, 1);
                await page.setOfflineMode(true);
                server.stop();
                await server.ended();
                await page.reload();
                await lib.waitForScreen(page, 'start_screen');
                assert.equal(await page.$eval('#status', (status) => status.hidden), true);
                await lib.click(page, MENU.hitKey);
                await lib.waitForScreen(page, 'message_box');
                await page.close();
            } finally {
                await browserContext.close();
                server.stop();
            }
        });

        lib.pageTest(env, 'a new build replaces the old one on the next visit, and its cache the old cache', async (context) => {
            const copy = copySite();
            const server = await lib.startServer(copy.site);
            const browserContext = await context.browser.createBrowserContext();
            try {
                const own = {browser: browserContext, url: server.url, errors: context.errors};
                const page = await lib.openProgram(own);
                const [oldCache] = await waitForWorker(page);
                const newCache = makeNextBuild(copy.site);
                assert.notEqual(newCache, oldCache);
                // This visit finds the new worker, which takes over and
                // drops the old cache; the page it shows may still be the
                // old one.
                await page.reload();
                await lib.waitUntil('the new cache alone', async () =>
                    JSON.stringify(await cacheNames(page)) === JSON.stringify([newCache]), 20000);
                await lib.waitUntil('the note that a new version is ready', async () =>
                    page.$eval('#status', (status) => !status.hidden && /new version/.test(status.textContent)));
                await page.reload();
                await lib.waitForScreen(page, 'start_screen');
                assert.equal(await page.title(), 'Brindlewick, the next build');
                await page.close();
            } finally {
                await browserContext.close();
                server.stop();
                fs.rmSync(copy.parent, {recursive: true, force: true});
            }
        });
    });
});
