// The web page's figures, measured in one run against the served build:
//  - the time from navigation to the first frame on the canvas, beside the
//    time to load a blank page from the same server (medians of several
//    loads, cache off);
//  - CPU seconds per wall second of the page's renderer process while the
//    menu sits idle, beside the same for the blank page.
// Run through bench/web_figures.sh, which also gives the download size.
'use strict';
const fs = require('fs');
const path = require('path');
const lib = require('../tests/web/lib.js');

const LOADS = 9;
const IDLE_MS = 10000;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function timeLoads(browser, url, measure) {
    const times = [];
    for (let i = 0; i < LOADS; ++i) {
        const page = await browser.newPage();
        await page.setCacheEnabled(false);
        await page.goto(url, {waitUntil: 'load'});
        times.push(await measure(page));
        await page.close();
    }
    return times;
}

// CPU seconds (user + system) of all of chromium's renderer processes, from
// /proc (clock ticks of 1/100 s). With one page open, its renderer is the
// only one that does anything.
function rendererCpu() {
    let ticks = 0;
    for (const pid of fs.readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
        let cmdline = '', stat = '';
        try {
            cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        } catch (error) {
            continue;  // gone meanwhile
        }
        if (!cmdline.includes('--type=renderer') || !cmdline.includes('brindlewick-chromium-')) continue;
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        ticks += Number(fields[11]) + Number(fields[12]);
    }
    return ticks / 100;
}

// CPU s per wall s of the renderers while a page at url idles.
async function idleCpu(browser, url, settle) {
    const page = await browser.newPage();
    await page.goto(url, {waitUntil: 'load'});
    await settle(page);
    const cpu = rendererCpu();
    const startedAt = Date.now();
    await lib.sleep(IDLE_MS);
    const used = rendererCpu() - cpu;
    const wall = (Date.now() - startedAt) / 1000;
    await page.close();
    return used / wall;
}

async function main() {
    // Two pages beside the program's, for comparison: a blank one, and one
    // that only wakes every 20 ms, as the program's idle polls do.
    const blank = path.join(lib.ROOT, 'build/web/blank.html');
    const timer = path.join(lib.ROOT, 'build/web/timer.html');
    fs.writeFileSync(blank, '<!doctype html><title>blank</title>\n');
    fs.writeFileSync(timer, '<!doctype html><title>timer</title>\n' +
        '<script>(function tick() { setTimeout(tick, 20); })();</script>\n');
    const server = await lib.startServer();
    const chromium = await lib.startBrowser();
    try {
        const browser = chromium.browser;
        const firstFrame = await timeLoads(browser, server.url, async (page) => {
            await page.waitForFunction(() => performance.getEntriesByName('brindlewick-first-frame').length > 0);
            return page.evaluate(() => performance.getEntriesByName('brindlewick-first-frame')[0].startTime);
        });
        const blankLoad = await timeLoads(browser, server.url + 'blank.html', (page) =>
            page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd));
        console.log(`navigation to first frame: median ${median(firstFrame).toFixed(0)} ms ` +
            `(${firstFrame.map((t) => t.toFixed(0)).join(' ')})`);
        console.log(`blank page from the same server, navigation to load: median ` +
            `${median(blankLoad).toFixed(0)} ms (${blankLoad.map((t) => t.toFixed(0)).join(' ')})`);

        const menu = await idleCpu(browser, server.url, async (page) => {
            await page.waitForFunction(() => performance.getEntriesByName('brindlewick-first-frame').length > 0);
            await lib.sleep(2000);
        });
        const empty = await idleCpu(browser, server.url + 'blank.html', () => lib.sleep(2000));
        const ticking = await idleCpu(browser, server.url + 'timer.html', () => lib.sleep(2000));
        console.log(`renderer CPU while the menu idles: ${menu.toFixed(4)} s per s (target at most 0.02); ` +
            `a blank page: ${empty.toFixed(4)}; a page waking every 20 ms: ${ticking.toFixed(4)} ` +
            `(${IDLE_MS / 1000} s each)`);
    } finally {
        await chromium.stop();
        server.stop();
        fs.rmSync(blank, {force: true});
        fs.rmSync(timer, {force: true});
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
