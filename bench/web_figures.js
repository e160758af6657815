// The web page's figures, measured in one run against the built site
// (build/web/site) served by tools/serve-web.sh, in headless chromium:
//  - the first frame: from navigation start to the first picture put on the
//    program's canvas (putImageData or drawImage, timed by a script the
//    bench adds to the page; the page puts nothing there before the
//    program's first frame), beside a blank page's load event from the same
//    kind of server; medians of LOADS loads each, the two alternating, the
//    browser's cache off and a fresh browser context for every load
//    (target: at most 2x); and, for where that ratio can go, a page that only
//    downloads and compiles the same brindlewick.wasm, timed to its compile:
//    no page around it, nothing run;
//  - the renderer's idle CPU (s per wall s) at the menu before any sound,
//    and again after beeps once the speaker has gone quiet (target: after
//    within 2x of before), beside a blank page's; before either, the same
//    rounds in the file selector (typed short of the beep for the first);
//  - how long a beep waits for the sleeping audio to wake: from the
//    program's tone to the audio context running (target: at most 50 ms).
// Run through bench/web_figures.sh, which also gives the download size.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const lib = require('../tests/web/lib.js');

const LOADS = 7;
const IDLE_WINDOWS = 5;
const WINDOW_MS = 4000;
const SETTLE_MS = 2000;
const BEEPS = 3;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

const list = (values) => values.map((value) => value.toFixed(0)).join(' ');

// Added to our page before it loads: the time of the first picture put on
// the program's canvas from the page's main thread.
function timeFirstPicture() {
    const note = (canvas) => {
        if (window.firstPicture === undefined && canvas && canvas.id === 'screen') {
            window.firstPicture = performance.now();
        }
    };
    for (const name of ['putImageData', 'drawImage']) {
        const original = CanvasRenderingContext2D.prototype[name];
        CanvasRenderingContext2D.prototype[name] = function(...args) {
            note(this.canvas);
            return original.apply(this, args);
        };
    }
}

async function timeLoad(browser, url, prepare, measure) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        await prepare(page);
        await page.goto(url, {waitUntil: 'load'});
        return await measure(page);
    } finally {
        await context.close();
    }
}

// CPU seconds of each thread of chromium's renderer processes, by
// "pid/tid", from each thread's schedstat (nanoseconds on a CPU): the
// processes' own counters tick in 1/100 s, which at an idle page's few
// ticks in a window made the before and after figures differ by half
// from one tick alone.
function rendererCpu() {
    const seconds = new Map();
    for (const pid of fs.readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
        let cmdline, threads;
        try {
            cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (!cmdline.includes('--type=renderer') || !cmdline.includes('brindlewick-chromium-')) continue;
            threads = fs.readdirSync(`/proc/${pid}/task`);
        } catch {
            continue;  // gone meanwhile
        }
        for (const tid of threads) {
            try {
                const onCpu = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0];
                seconds.set(`${pid}/${tid}`, Number(onCpu) / 1e9);
            } catch {
                // the thread ended meanwhile
            }
        }
    }
    return seconds;
}

// CPU s per wall s of the renderers, after SETTLE_MS: the median of
// IDLE_WINDOWS windows of WINDOW_MS each. The idle page's own work is the
// same in every window (four short timers a second); now and then the
// browser's own (a collection, a compile of what ran hot) lands in one, and
// over a single window that alone moved the figure by half. With one page
// open, its renderer is the only one that does anything. A renderer that
// starts meanwhile is left out, as is a thread that ends meanwhile (an
// earlier page's); a new thread of a renderer counts from its start.
async function idleCpu() {
    await lib.sleep(SETTLE_MS);
    const windows = [];
    for (let i = 0; i < IDLE_WINDOWS; ++i) {
        const before = rendererCpu();
        const startedAt = Date.now();
        await lib.sleep(WINDOW_MS);
        const after = rendererCpu();
        const processesBefore = new Set([...before.keys()].map((thread) => thread.split('/')[0]));
        let used = 0;
        for (const [thread, seconds] of after) {
            if (processesBefore.has(thread.split('/')[0])) used += seconds - (before.get(thread) ?? 0);
        }
        windows.push(used / ((Date.now() - startedAt) / 1000));
    }
    return median(windows);
}

// Added to our page before it loads: when the program asks for a tone (its
// frequency set on the oscillator), and when the audio context runs.
function timeTones() {
    window.tones = [];
    const setValueAtTime = AudioParam.prototype.setValueAtTime;
    AudioParam.prototype.setValueAtTime = function(value, time) {
        if (value > 100) window.tones.push({asked: performance.now(), running: null});
        const tone = window.tones[window.tones.length - 1];
        if (tone && tone.running === null && window.audioContext && window.audioContext.state === 'running') {
            tone.running = performance.now();
        }
        return setValueAtTime.call(this, value, time);
    };
    const Original = window.AudioContext;
    window.AudioContext = function(...args) {
        const context = new Original(...args);
        window.audioContext = context;
        context.addEventListener('statechange', () => {
            const tone = window.tones[window.tones.length - 1];
            if (context.state === 'running' && tone && tone.running === null) tone.running = performance.now();
        });
        return context;
    };
}

// The file selector beeps at the fifteenth character typed into its name;
// fewer make the same round with no sound.
async function selectorRound(page, name) {
    await lib.openSelector(page);
    await lib.typeName(page, name);
    await page.keyboard.press('Escape');
    const result = [200, 92, 255, 99];
    await lib.waitUntil('"Aborted"', async () => (await lib.countColour(page, result, lib.PALETTE.green)) > 10);
    await lib.waitUntil('"Aborted" wiped', async () =>
        (await lib.countColour(page, result, lib.PALETTE.green)) === 0);
}

async function beep(page) {
    await selectorRound(page, 'ABCDEFGHIJKLMNO');
    await lib.waitUntil('the audio asleep', () =>
        page.evaluate(() => window.audioContext.state === 'suspended'));
}

// A site of one page that downloads and compiles the site's wasm (and its
// compressed copies, so that it downloads what our page does), marking when
// it is compiled.
function wasmOnlySite() {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-wasm-only-'));
    for (const name of fs.readdirSync(lib.SITE).filter((file) => file.startsWith('brindlewick.wasm'))) {
        fs.copyFileSync(path.join(lib.SITE, name), path.join(site, name));
    }
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>the wasm alone</title>\n' +
        '<script>fetch("brindlewick.wasm").then((response) => WebAssembly.compileStreaming(response))' +
        '.then(() => performance.mark("compiled"));</script>\n');
    return site;
}

async function main() {
    const blankSite = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlewick-blank-'));
    fs.writeFileSync(path.join(blankSite, 'index.html'), '<!doctype html><title>blank</title>\n');
    const wasmSite = wasmOnlySite();
    const server = await lib.startServer();
    const blankServer = await lib.startServer(blankSite);
    const wasmServer = await lib.startServer(wasmSite);
    const chromium = await lib.startBrowser();
    try {
        const browser = chromium.browser;
        const ours = [], blank = [], wasmOnly = [];
        for (let i = 0; i < LOADS; ++i) {
            ours.push(await timeLoad(browser, server.url, (page) => page.evaluateOnNewDocument(timeFirstPicture),
                async (page) => {
                    await page.waitForFunction(() => window.firstPicture !== undefined);
                    return page.evaluate(() => window.firstPicture);
                }));
            blank.push(await timeLoad(browser, blankServer.url, async () => {}, (page) =>
                page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart)));
            wasmOnly.push(await timeLoad(browser, wasmServer.url, async () => {}, async (page) => {
                await page.waitForFunction(() => performance.getEntriesByName('compiled').length > 0);
                return page.evaluate(() => performance.getEntriesByName('compiled')[0].startTime);
            }));
        }
        const ratio = median(ours) / median(blank);
        console.log(`navigation to first frame: median ${median(ours).toFixed(0)} ms (${list(ours)})`);
        console.log(`blank page, navigation to load: median ${median(blank).toFixed(0)} ms (${list(blank)})`);
        console.log(`first frame / blank page: ${ratio.toFixed(2)}x (target at most 2x)`);
        console.log(`the wasm alone, navigation to compiled: median ${median(wasmOnly).toFixed(0)} ms ` +
            `(${list(wasmOnly)}), ${(median(wasmOnly) / median(blank)).toFixed(2)}x the blank page`);

        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(timeTones);
        await page.goto(server.url);
        await lib.waitForScreen(page, 'start_screen');
        // The same work as the beeps', short of the beep: the program's
        // activity leaves the browser some work of its own for a while
        // (collecting, compiling what ran hot), which both figures then share.
        for (let i = 0; i < BEEPS; ++i) await selectorRound(page, 'ABCDE');
        if (await page.evaluate(() => window.tones.length > 0)) {
            throw new Error('the rounds before any sound made a sound');
        }
        const before = await idleCpu();
        const waits = [];
        for (let i = 0; i < BEEPS; ++i) {
            await beep(page);
            const tone = await page.evaluate(() => window.tones[window.tones.length - 1]);
            waits.push(tone.running - tone.asked);
        }
        const after = await idleCpu();
        await context.close();
        const blankContext = await browser.createBrowserContext();
        await (await blankContext.newPage()).goto(blankServer.url);
        const empty = await idleCpu();
        await blankContext.close();
        console.log(`renderer CPU at the idle menu, s per s (median of ${IDLE_WINDOWS} windows of ${WINDOW_MS / 1000} s): before any sound ` +
            `${before.toFixed(4)}, after ${BEEPS} beeps ${after.toFixed(4)} ` +
            `(${(after / before).toFixed(2)}x, target at most 2x); a blank page ${empty.toFixed(4)}`);
        console.log(`a beep after the audio slept: from the tone asked to the audio running, ` +
            `median ${median(waits).toFixed(1)} ms (${waits.map((w) => w.toFixed(1)).join(' ')}; target at most 50 ms)`);
    } finally {
        await chromium.stop();
        server.stop();
        blankServer.stop();
        wasmServer.stop();
        fs.rmSync(blankSite, {recursive: true, force: true});
        fs.rmSync(wasmSite, {recursive: true, force: true});
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
