// The picture on the page: as large as the page allows on laptops, large
// screens, zoomed pages and phones held either way; drawn at the device's
// resolution with every emulated pixel's centre exact and only the device
// pixel on an edge between two of them soft; a frame around it; full screen,
// and a stand-in where the browser has none.
//
//     node --test tests/web/picture.test.js     # needs build/web (cmake --preset web)
'use strict';
const assert = require('node:assert/strict');
const {describe, test, before, after} = require('node:test');
const lib = require('./lib.js');

const TIMEOUT = {timeout: 60000};
const MENU_QUIT = [40, 80];

// The figures the page must reach: its picture's width against the largest
// 4:3 box of the whole viewport. 125 % zoom is 1280 x 690 device pixels as
// 1024 x 552 CSS pixels.
const VIEWPORTS = [
    {name: 'laptop, 1280 x 690', viewport: {width: 1280, height: 690}, least: 0.85},
    {name: 'laptop at 125 % zoom', viewport: {width: 1024, height: 552, deviceScaleFactor: 1.25}, least: 0.85},
    {name: 'large monitor, 1920 x 970', viewport: {width: 1920, height: 970}, least: 0.85},
    {name: 'laptop at 200 %', viewport: {width: 800, height: 500, deviceScaleFactor: 2}, least: 0.8},
    {name: 'phone upright', viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, least: 0.9},
    {name: 'phone on its side', viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true}, least: 0.7},
    {name: 'small phone on its side', viewport: {width: 568, height: 320, deviceScaleFactor: 2, isMobile: true, hasTouch: true}, least: 0.75},
];

// The canvas's pixels are the device's: its size is its CSS size times the
// device pixel ratio, give or take the browser's rounding.
async function assertDeviceResolution(page, viewport) {
    const box = await lib.canvasBox(page);
    const ratio = viewport.deviceScaleFactor || 1;
    assert.ok(Math.abs(box.w - box.width * ratio) <= 1 && Math.abs(box.h - box.height * ratio) <= 1,
        `canvas ${box.w}x${box.h} for ${box.width}x${box.height} CSS pixels at ${ratio}`);
}

async function assertExactPicture(page, where) {
    const check = await lib.pictureFaults(page);
    assert.equal(check.faults, 0, `${where}: ${check.faults} canvas pixels wrong, first ${check.first}`);
}

describe('the picture', () => {
    const context = lib.useBrowser({before, after});

    for (const {name, viewport, least} of VIEWPORTS) {
        test(`${name}: at least ${least} of the largest 4:3 box, exact at every pixel, framed`, TIMEOUT, async (t) => {
            const page = await lib.openPage(context, {viewport});
            const figures = await lib.pictureRatio(page);
            t.diagnostic(`${name}: picture ${figures.picture.toFixed(1)} of ${figures.largest.toFixed(1)} CSS px wide, ` +
                `ratio ${figures.ratio.toFixed(3)}; canvas ${figures.box.w}x${figures.box.h} device px`);
            assert.ok(figures.ratio >= least, `ratio ${figures.ratio.toFixed(3)} below ${least}`);
            await assertDeviceResolution(page, viewport);
            await assertExactPicture(page, name);
            // The frame is outside the picture and visible on the black page.
            const frame = await page.$eval('#screen', (canvas) => {
                const style = getComputedStyle(canvas);
                return {width: parseFloat(style.borderTopWidth), colour: style.borderTopColor};
            });
            assert.ok(frame.width >= 1, 'no frame');
            assert.notEqual(frame.colour, 'rgb(0, 0, 0)');
            await lib.closePage(page);
        });
    }

    test('the picture follows the window, exact at each size; the pointer maps onto it', TIMEOUT, async () => {
        const page = await lib.openPage(context, {viewport: {width: 1280, height: 690}});
        for (const viewport of [{width: 700, height: 500}, {width: 1000, height: 900, deviceScaleFactor: 1.5},
            {width: 333, height: 777, deviceScaleFactor: 3}]) {
            const before = await lib.canvasBox(page);
            await page.setViewport(viewport);
            await lib.waitFor('the canvas resized', async () => {
                const box = await lib.canvasBox(page);
                return box.w !== before.w && Math.abs(box.w - box.width * (viewport.deviceScaleFactor || 1)) <= 1;
            });
            await lib.waitForGolden(page, 'start_screen');
            await assertExactPicture(page, `${viewport.width}x${viewport.height}`);
        }
        // The pointer lands on the framebuffer pixel under it at this size.
        await lib.clickAt(page, MENU_QUIT);
        await lib.waitForGolden(page, 'confirm_box');
        await lib.closePage(page);
    });

    test('full screen: the picture refits to the screen, and the button leaves it', TIMEOUT, async () => {
        const page = await lib.openPage(context, {viewport: {width: 1024, height: 600}});
        const before = await lib.pictureRatio(page);
        await page.click('#full-screen');
        await lib.waitFor('full screen', () => page.evaluate(() =>
            document.fullscreenElement === document.documentElement && document.body.classList.contains('full')));
        await lib.waitFor('the picture refitted', async () => (await lib.pictureRatio(page)).picture > before.picture);
        await lib.waitForGolden(page, 'start_screen');
        await assertExactPicture(page, 'full screen');
        assert.equal(await page.$eval('#full-screen', (button) => button.textContent), 'Leave full screen');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        await page.click('#full-screen');
        await lib.waitFor('full screen left', () => page.evaluate(() =>
            !document.fullscreenElement && !document.body.classList.contains('full')));
        await lib.closePage(page);
    });

    test('without the Fullscreen API the page fills the window instead', TIMEOUT, async () => {
        const page = await lib.openPage(context, {
            viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
            beforeLoad: (page) => page.evaluateOnNewDocument(() => {
                delete Element.prototype.requestFullscreen;
                Object.defineProperty(Document.prototype, 'fullscreenEnabled', {get: () => false});
            }),
        });
        const before = await lib.canvasBox(page);
        await page.tap('#full-screen');
        await lib.waitFor('the page filled', () => page.evaluate(() => document.body.classList.contains('full')));
        const hidden = await page.$$eval('#bar > *', (items) =>
            items.filter((item) => getComputedStyle(item).display !== 'none').map((item) => item.id));
        assert.deepEqual(hidden, ['full-screen'], 'the bar keeps only the way back');
        await lib.waitFor('the picture refitted', async () => (await lib.canvasBox(page)).top < before.top);
        await assertExactPicture(page, 'filled');
        await page.tap('#full-screen');
        await lib.waitFor('back', () => page.evaluate(() => !document.body.classList.contains('full')));
        await lib.closePage(page);
    });

    test('a double tap on the picture does not zoom the page; F11 stays the browser\'s', TIMEOUT, async () => {
        const page = await lib.openPage(context,
            {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
        assert.equal(await page.$eval('#screen', (canvas) => getComputedStyle(canvas).touchAction), 'none');
        assert.equal(await page.$eval('#stage', (stage) => getComputedStyle(stage).touchAction), 'none');
        const start = await lib.readScreen(page);
        const point = await lib.pagePoint(page, 250, 150);
        await page.touchscreen.tap(point.x, point.y);
        await page.touchscreen.tap(point.x, point.y);
        await lib.waitFor('the cursor at the tap', async () =>
            !(await lib.readScreen(page)).rgba.equals(start.rgba));
        assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
        const f11Taken = await page.$eval('#screen', (canvas) => {
            const event = new KeyboardEvent('keydown', {key: 'F11', code: 'F11', bubbles: true, cancelable: true});
            canvas.dispatchEvent(event);
            return event.defaultPrevented;
        });
        assert.equal(f11Taken, false);
        await lib.closePage(page);
    });
});
