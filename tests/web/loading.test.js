// Loading the page: a loading line while the program downloads (with the
// bytes so far on a slow link), a clear message where it cannot run, a line
// for browsers without JavaScript, and nothing on the canvas before the
// program's own first frame.
'use strict';
const {describe} = require('node:test');
const path = require('path');
const lib = require('./lib.js');

async function statusLine(page) {
    return page.$eval('#status', (status) => ({
        text: status.textContent, shown: !status.hidden, failed: document.body.classList.contains('failed'),
    }));
}

async function waitForFailure(page, pattern) {
    let last = null;
    try {
        await lib.waitUntil(`a message matching ${pattern}`, async () => {
            last = await statusLine(page);
            return last.shown && last.failed && pattern.test(last.text);
        });
    } catch (error) {
        throw new Error(`${error.message}; the status line: ${JSON.stringify(last)}`, {cause: error});
    }
}

// Requests for a file of the site answered as the case says.
async function answerWith(page, file, answer) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        if (!request.url().endsWith('/' + file)) {
            request.continue();
        } else if (answer === 'fail') {
            request.abort('failed');
        } else {
            request.respond({status: answer, contentType: 'text/plain', body: 'no'});
        }
    });
}

describe('loading the page', () => {
    const env = lib.useBrowser();

    lib.pageTest(env, 'opened as a file: a message that says to serve it', async (context) => {
        const page = await context.browser.newPage();
        await page.goto('file://' + path.join(lib.SITE, 'index.html'));
        await waitForFailure(page, /cannot run from a file.*serve-web\.sh/s);
        await page.close();
    });

    lib.pageTest(env, 'a browser without WebAssembly: a message that says so', async (context) => {
        const page = await context.browser.newPage();
        page.on('pageerror', (error) => context.errors.push(error.message));
        await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
        await page.goto(context.url);
        await waitForFailure(page, /does not run WebAssembly/);
        await page.close();
    });

    const failures = [
        {file: 'brindlewick.wasm', answer: 404, message: /could not be loaded \(brindlewick\.wasm: the server answered 404/},
        {file: 'brindlewick.wasm', answer: 'fail', message: /could not be loaded \(.*\)\. Reload/},
        {file: 'brindlewick.js', answer: 404, message: /could not be loaded \(brindlewick\.js did not load\)/},
    ];
    for (const {file, answer, message} of failures) {
        lib.pageTest(env, `${file} answered ${answer}: a message that names it`, async (context) => {
            const page = await context.browser.newPage();
            page.on('pageerror', (error) => context.errors.push(error.message));
            await answerWith(page, file, answer);
            await page.goto(context.url);
            await waitForFailure(page, message);
            const canvasShown = await page.$eval('#screen', (canvas) => canvas.getClientRects().length > 0);
            if (canvasShown) throw new Error('the black canvas stays beside the message');
            await page.close();
        });
    }

    lib.pageTest(env, 'a slow link: a loading line with the bytes so far, then the program', async (context) => {
        const page = await context.browser.newPage();
        page.on('pageerror', (error) => context.errors.push(error.message));
        const session = await page.target().createCDPSession();
        await session.send('Network.enable');
        await session.send('Network.setCacheDisabled', {cacheDisabled: true});
        // About 40 KB a second: the wasm takes a second or two.
        await session.send('Network.emulateNetworkConditions', {
            offline: false, latency: 20, downloadThroughput: 40 * 1024, uploadThroughput: 40 * 1024,
        });
        await page.goto(context.url, {waitUntil: 'domcontentloaded'});
        let seen = null;
        await lib.waitUntil('the bytes so far on the loading line', async () => {
            seen = await statusLine(page);
            return seen.shown && /^Loading Brindlewick… \d+( of \d+)? KB$/.test(seen.text);
        }, 20000);
        await session.send('Network.emulateNetworkConditions', {
            offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
        });
        await lib.waitForScreen(page, 'start_screen');
        if ((await statusLine(page)).shown) throw new Error('the loading line stays once the program runs');
        await page.close();
    });

    lib.pageTest(env, 'the first picture on the canvas is the program\'s first frame', async (context) => {
        const page = await context.browser.newPage();
        page.on('pageerror', (error) => context.errors.push(error.message));
        // How many pixels of the first picture handed to the canvas are not
        // black: a blank picture first is work the first frame waits for.
        await page.evaluateOnNewDocument(() => {
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
                if (window.firstLit === undefined && this.canvas.id === 'screen') {
                    let lit = 0;
                    for (let i = 0; i < image.data.length; i += 4) {
                        if (image.data[i] || image.data[i + 1] || image.data[i + 2]) ++lit;
                    }
                    window.firstLit = lit;
                }
                return put.call(this, image, ...rest);
            };
        });
        await page.goto(context.url);
        await lib.waitUntil('the first picture', () => page.evaluate(() => window.firstLit !== undefined));
        const lit = await page.evaluate(() => window.firstLit);
        if (lit === 0) throw new Error('the first picture on the canvas is all black');
        await lib.waitForScreen(page, 'start_screen');
        await page.close();
    });

    lib.pageTest(env, 'without JavaScript: a line that says the page needs it', async (context) => {
        const page = await context.browser.newPage();
        await page.setJavaScriptEnabled(false);
        await page.goto(context.url);
        const text = await page.$eval('main', (main) => main.innerText);
        if (!/needs JavaScript/.test(text)) throw new Error(`the page says: ${JSON.stringify(text)}`);
        await page.close();
    });
});
