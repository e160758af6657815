// The PC speaker on the page: a beep is a square tone through Web Audio
// whose sound nodes exist only while it sounds, the audio context sleeps
// (is suspended) while the speaker is silent, and without Web Audio the
// program runs on in silence.
'use strict';
const {describe} = require('node:test');
const lib = require('./lib.js');

const {PALETTE} = lib;

// Records what the page does with Web Audio: every value set on a parameter,
// the oscillators started and stopped, and each context's states.
function recordAudio(withAudio) {
    window.speakerValues = [];
    window.oscillators = {started: 0, stopped: 0};
    window.audioStates = [];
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
    const start = AudioScheduledSourceNode.prototype.start;
    AudioScheduledSourceNode.prototype.start = function(...args) {
        ++window.oscillators.started;
        return start.apply(this, args);
    };
    const stop = AudioScheduledSourceNode.prototype.stop;
    AudioScheduledSourceNode.prototype.stop = function(...args) {
        ++window.oscillators.stopped;
        return stop.apply(this, args);
    };
    const Original = window.AudioContext;
    window.AudioContext = function(...args) {
        const context = new Original(...args);
        window.audioContext = context;
        window.audioStates.push(context.state);
        context.addEventListener('statechange', () => window.audioStates.push(context.state));
        return context;
    };
}

// The file selector beeps at the fifteenth character typed into its name,
// which holds fourteen.
async function beep(page) {
    await lib.openSelector(page);
    await lib.typeName(page, 'ABCDEFGHIJKLMNO');
    await page.keyboard.press('Escape');
    await lib.waitUntil('"Aborted"', async () =>
        (await lib.countColour(page, [200, 92, 255, 99], PALETTE.green)) > 10);
    await lib.waitUntil('"Aborted" wiped', async () =>
        (await lib.countColour(page, [200, 92, 255, 99], PALETTE.green)) === 0);
}

describe('the speaker', () => {
    const env = lib.useBrowser();

    lib.pageTest(env, 'a beep is a 440 Hz tone whose nodes stop when it ends; then the audio sleeps', async (context) => {
        const page = await lib.openProgram(context, (page) => page.evaluateOnNewDocument(recordAudio, true));
        await beep(page);
        const values = await page.evaluate(() => window.speakerValues);
        if (!values.some((hz) => Math.abs(hz - 440) < 2)) throw new Error(`no 440 Hz tone: ${values}`);
        if (values[values.length - 1] !== 0) throw new Error(`the tone did not end: ${values}`);
        const oscillators = await page.evaluate(() => window.oscillators);
        if (oscillators.started === 0 || oscillators.stopped !== oscillators.started) {
            throw new Error(`oscillators started ${oscillators.started}, stopped ${oscillators.stopped}`);
        }
        await lib.waitUntil('the audio context suspended', async () =>
            (await page.evaluate(() => window.audioContext.state)) === 'suspended');
        // It woke for the beep: it ran after it was first created.
        const states = await page.evaluate(() => window.audioStates);
        if (!states.includes('running')) throw new Error(`the audio never ran: ${states}`);
        // And wakes for the next one.
        await beep(page);
        const again = await page.evaluate(() => window.oscillators);
        if (again.started <= oscillators.started || again.stopped !== again.started) {
            throw new Error(`the second beep: oscillators started ${again.started}, stopped ${again.stopped}`);
        }
        const later = await page.evaluate(() => window.audioStates);
        if (later.slice(states.length).filter((state) => state === 'running').length === 0) {
            throw new Error(`the audio did not wake for the second beep: ${later}`);
        }
        await page.close();
    });

    lib.pageTest(env, 'without Web Audio the program beeps in silence and goes on', async (context) => {
        const page = await lib.openProgram(context, (page) => page.evaluateOnNewDocument(recordAudio, false));
        await beep(page);
        const values = await page.evaluate(() => window.speakerValues);
        if (values.length !== 0) throw new Error(`tones without audio: ${values}`);
        await page.close();
    });
});
