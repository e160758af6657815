// The web host's page side, linked into brindlewick.js as a JavaScript
// library: the canvas, the pointer, the PC keys for touch screens and the
// phone's keyboard, the speaker, the folder taken for D:, the words read out
// to screen readers, full screen, the wait that yields to the browser, and
// the panel shown when the program has ended.
//
// Everything lives in one namespace, Page. The C++ side (src/host/web/*.cpp)
// calls the web_* functions at the end of this file; the page calls into C
// only through Page.callC, only from its own event handlers and never from
// inside a call of the program's (resuming the program from inside a call
// into it would corrupt its stack), and only once the program runs.
//
// The picture is drawn in C++ at the canvas's own resolution (display.cpp):
// the page sizes the canvas in CSS (index.html), reads its exact size in
// device pixels, and reports it and the pointer in those pixels.
//
// Relies on index.html for the elements it names by id.
//
// Emscripten copies the functions below into brindlewick.js one by one: the
// library's entries are `function` expressions, the namespace's members arrow
// functions, as its tools require.

/* global stackSave, stackAlloc, stackRestore, lengthBytesUTF8, stringToUTF8, addRunDependency,
   removeRunDependency */

mergeInto(LibraryManager.library, {
    $Page__postset: 'Page.whenPageRead();',
    $Page: {
        // The selector lists at most this many files and as many folders of a
        // directory (the program's file list); a note says when a folder has
        // more.
        listedEntries: 200,
        // Names taken into the program's tree of names between two looks at
        // the page.
        sliceEntries: 500,
        // The host's modifier bit for Ctrl (host.h).
        ctrlBit: 2,
        // The machine's characters are 8 pixels wide.
        glyphWidth: 8,

        early: null,     // a folder's names taken before the program ran, to take once it does
        running: false,  // the program has opened its canvas: C can be called
        canvas: null,
        context: null,
        wake: null,  // ends the wait in progress early
        buttons: 0,
        runAgain: false,
        console: '',
        speaker: null,  // {context, oscillator, gain} once a gesture has allowed audio
        speakerFailed: false,
        hz: 0,
        mounts: 0,
        mounted: '',  // the directory D: stands for
        taking: 0,    // the folder being taken, by number; a newer one wins
        shown: [],    // texts drawn since the last words read out
        drawn: false,
        focusWithFrame: false,  // an opened canvas's first frame gives it the focus

        byId: (id) => document.getElementById(id),

        // The one way into C: an exported function by name, its string
        // arguments copied to the C stack for the call. (ccall would keep
        // that stack space, and more, until the program's main returned,
        // which it never does while it waits.)
        callC: (name, ...args) => {
            const top = stackSave();
            try {
                const cArgs = args.map((arg) => {
                    if (typeof arg !== 'string') return arg;
                    const size = lengthBytesUTF8(arg) + 1;
                    const at = stackAlloc(size);
                    stringToUTF8(arg, at, size);
                    return at;
                });
                return Module['_' + name](...cArgs);
            } finally {
                stackRestore(top);
            }
        },

        // Every failure is said on the page and logged, never swallowed.
        report: (what, error) => {
            console.error('Brindlewick: ' + what, error);
            Page.note(what + (error && error.message ? ': ' + error.message : '') + '.');
        },

        note: (text) => {
            const note = Page.byId('folder-note');
            note.textContent = text;
            note.title = text;
        },

        // Ends the program's wait after the event handler that queued
        // something has returned, never inside it.
        wakeSoon: () => {
            const wake = Page.wake;
            if (!wake) return;
            Page.wake = null;
            Promise.resolve().then(wake);
        },

        // ---- the picture

        // The canvas's content box (inside its frame) in CSS pixels.
        contentBox: () => {
            const box = Page.canvas.getBoundingClientRect();
            const style = getComputedStyle(Page.canvas);
            const left = parseFloat(style.borderLeftWidth);
            const top = parseFloat(style.borderTopWidth);
            return {
                left: box.left + left,
                top: box.top + top,
                width: box.width - left - parseFloat(style.borderRightWidth),
                height: box.height - top - parseFloat(style.borderBottomWidth),
            };
        },

        // The canvas's size in device pixels, as the browser lays it out.
        measure: () => {
            const ratio = window.devicePixelRatio || 1;
            const box = Page.contentBox();
            return [Math.round(box.width * ratio), Math.round(box.height * ratio)];
        },

        // The canvas's pixels are the device's: its exact size comes from
        // the browser once laid out (device-pixel-content-box), and the
        // picture is redrawn for it at once, before the next paint.
        resized: (entries) => {
            const entry = entries[entries.length - 1];
            let size = Page.measure();
            // The exact size, where the browser gives it; chromium's device
            // emulation (the browser tests' phones) gives it unscaled, and
            // then the measure, within a pixel of it, stands.
            const exact = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
            if (exact && Math.abs(exact.inlineSize - size[0]) <= 1 && Math.abs(exact.blockSize - size[1]) <= 1) {
                size = [exact.inlineSize, exact.blockSize];
            }
            if (Page.setCanvasSize(size[0], size[1]) && Page.running) {
                Page.callC('WebCanvasSize', ...size);
            }
        },

        // True when the size changed (which clears the canvas).
        setCanvasSize: (width, height) => {
            const canvas = Page.canvas;
            if (width <= 0 || height <= 0) return false;  // hidden
            if (canvas.width === width && canvas.height === height) return false;
            canvas.width = width;
            canvas.height = height;
            return true;
        },

        // The pointer in canvas pixels; C++ maps it onto the framebuffer,
        // clamping a pointer over the margins to the nearest edge.
        pointer: (event) => {
            if (!event.isPrimary || !Page.running || Page.pictureHidden()) return;
            if (Page.byId('ended').contains(event.target)) return;
            event.preventDefault();
            const box = Page.contentBox();
            const scale = Page.canvas.width / Math.max(box.width, 1);
            const x = Math.floor((event.clientX - box.left) * scale);
            const y = Math.floor((event.clientY - box.top) * scale);
            Page.callC('WebPointer', x, y);
            // Bit 0 left, 1 right, 2 middle, as the host's buttons; a finger or
            // a pen on the screen is the left button.
            const up = event.type === 'pointerup' || event.type === 'pointercancel';
            let buttons = up ? 0 : event.buttons & 7;
            if (event.type === 'pointerdown') {
                if (buttons === 0) buttons = 1;
                Page.focusPicture();
                Page.byId('stage').setPointerCapture(event.pointerId);
            }
            Page.setButtons(buttons);
            Page.wakeSoon();
        },

        // A Mac's Option types characters, as AltGr does elsewhere.
        optionTypes: () => /Mac|iPhone|iPad/.test(navigator.platform || ''),

        // The modifiers of a key event as WebKey takes them (keys.h).
        modifiersOf: (event) => {
            let altGraph = event.getModifierState && event.getModifierState('AltGraph');
            if (event.altKey && Page.optionTypes() && !event.ctrlKey) altGraph = true;
            return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                (event.altKey && !altGraph ? 4 : 0) | (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0);
        },

        // One key event for the program: type 'keydown' (a key, by code and
        // key name) or 'keypress' (key: the character typed); modifiers as
        // modifiersOf gives them. Returns whether the page keeps the key from
        // the browser. The on-screen keys and the text field come this way too.
        sendKey: (type, code, key, modifiers) => {
            if (!Page.running) return false;
            const result = Page.callC('WebKey', type, code, key, modifiers);
            if (result & 2) Page.fullScreen();
            Page.wakeSoon();
            return (result & 1) !== 0;
        },

        keyEvent: (event) => {
            if (event.isComposing) return;
            if (Page.sendKey(event.type, event.code || '', event.key || '', Page.modifiersOf(event))) {
                event.preventDefault();
            }
        },

        setButtons: (buttons) => {
            if (buttons === Page.buttons) return;
            Page.buttons = buttons;
            if (Page.running) Page.callC('WebButtons', buttons);
        },

        pictureHidden: () => document.body.classList.contains('ended') ||
            document.body.classList.contains('closed'),

        focusPicture: () => {
            if (!Page.pictureHidden()) Page.canvas.focus({preventScroll: true});
        },

        // ---- full screen

        fullScreen: () => {
            const root = document.documentElement;
            if (document.fullscreenElement) {
                document.exitFullscreen().catch((error) => Page.report('Full screen did not end', error));
                return;
            }
            if (document.body.classList.contains('full')) {
                Page.setFull(false);
                return;
            }
            if (!root.requestFullscreen || document.fullscreenEnabled === false) {
                // No full screen here (phones among them): the page fills
                // the browser's window instead.
                Page.setFull(true);
                return;
            }
            root.requestFullscreen({navigationUI: 'hide'}).catch((error) => {
                Page.report('The browser refused full screen; the picture fills the page instead', error);
                Page.setFull(true);
            });
        },

        setFull: (full) => {
            document.body.classList.toggle('full', full);
            Page.byId('full-screen').textContent = full ? 'Leave full screen' : 'Full screen';
            Page.focusPicture();
        },

        // ---- keys

        // A PC key of the page's own goes the way a key pressed on the
        // keyboard goes, by its DOM key and code names.
        pressKey: (key, code, ctrl) => {
            const modifiers = ctrl ? Page.ctrlBit : 0;
            Page.sendKey('keydown', code || key, key, modifiers);
            // A character key's text comes with its keypress, as a real key's does.
            if ([...key].length === 1 && !ctrl) Page.sendKey('keypress', code || '', key, modifiers);
        },

        // Text typed elsewhere (the phone keyboard's field): each character
        // as a keypress of no key.
        typeText: (text) => {
            for (const character of text) Page.sendKey('keypress', '', character, 0);
        },

        // The text field that brings up a phone's keyboard: what is typed
        // into it goes to the program as typed characters, once each
        // character is final (after a composition ends), and the field is
        // emptied again. Phone keyboards name few keys (keydown says
        // "Unidentified"), so the field's input events carry the text, and
        // its edits stand for Backspace and Enter.
        startTyping: (field) => {
            field.addEventListener('beforeinput', (event) => {
                if (event.inputType === 'deleteContentBackward' && field.value === '') {
                    event.preventDefault();
                    Page.pressKey('Backspace');
                } else if (event.inputType === 'insertLineBreak' ||
                           event.inputType === 'insertParagraph') {
                    event.preventDefault();
                    Page.pressKey('Enter');
                }
            });
            field.addEventListener('input', (event) => {
                if (event.isComposing) return;
                Page.typeText(field.value);
                field.value = '';
            });
            field.addEventListener('compositionend', () => {
                Page.typeText(field.value);
                field.value = '';
            });
            // A key the keyboard names (a hardware keyboard, or Enter on
            // most phones) goes as a key; typed characters come as input.
            field.addEventListener('keydown', (event) => {
                if (event.isComposing || event.key.length === 1 || event.key === 'Unidentified' ||
                    event.key === 'Process' || event.key === 'Tab') {
                    return;
                }
                if (event.key === 'Backspace' && field.value !== '') return;
                event.preventDefault();
                Page.pressKey(event.key, event.code, event.ctrlKey);
            });
        },

        startKeys: () => {
            const keys = Page.byId('keys');
            // The keys leave the focus where it is, so that the phone's
            // keyboard stays up while one is tapped.
            keys.addEventListener('mousedown', (event) => {
                if (event.target.closest('button')) event.preventDefault();
            });
            keys.addEventListener('click', (event) => {
                const button = event.target.closest('button[data-key]');
                if (!button) return;
                Page.pressKey(button.dataset.key, button.dataset.code, button.dataset.ctrl === '1');
            });
            const field = Page.byId('typing');
            Page.startTyping(field);
            Page.byId('keyboard').addEventListener('click', () => field.focus());
            const touch = navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;
            const wanted = Page.byId('want-keys');
            wanted.checked = touch;
            const show = () => document.body.classList.toggle('keys', wanted.checked);
            wanted.addEventListener('change', show);
            show();
        },

        // ---- the speaker: browsers start audio only after a user gesture.
        // The context sleeps (is suspended) while the speaker is silent, and
        // a tone has sound nodes only while it sounds: an idle page then
        // costs no audio work.

        startSpeaker: () => {
            if (Page.speaker || Page.speakerFailed) return;
            const AudioContext = window.AudioContext || window.webkitAudioContext;
            if (!AudioContext) {
                Page.speakerFailed = true;  // the program runs on, silent
                return;
            }
            try {
                Page.speaker = {context: new AudioContext(), oscillator: null, gain: null, sleep: 0};
            } catch (error) {
                Page.speakerFailed = true;
                Page.report('No sound', error);
                return;
            }
            Page.tone(Page.hz);
        },

        tone: (hz) => {
            Page.hz = hz;
            const speaker = Page.speaker;
            if (!speaker) return;
            const context = speaker.context;
            const now = context.currentTime;
            clearTimeout(speaker.sleep);
            if (hz > 0) {
                if (!speaker.oscillator) {
                    speaker.oscillator = context.createOscillator();
                    speaker.gain = context.createGain();
                    speaker.oscillator.type = 'square';
                    speaker.oscillator.connect(speaker.gain);
                    speaker.gain.connect(context.destination);
                    speaker.oscillator.start();
                }
                speaker.oscillator.frequency.setValueAtTime(hz, now);
                speaker.gain.gain.setValueAtTime(0.08, now);
                if (context.state !== 'running' && !document.hidden) Page.wakeSpeaker();
                return;
            }
            if (speaker.oscillator) {
                speaker.gain.gain.setValueAtTime(0, now);
                speaker.oscillator.stop();
                speaker.oscillator.disconnect();
                speaker.gain.disconnect();
                speaker.oscillator = null;
                speaker.gain = null;
            }
            // A moment's grace, so that beeps in quick succession do not
            // each wait for the audio to wake.
            speaker.sleep = setTimeout(Page.sleepSpeaker, 1000);
        },

        wakeSpeaker: () => {
            Page.speaker.context.resume().catch((error) => Page.report('No sound', error));
        },

        sleepSpeaker: () => {
            const speaker = Page.speaker;
            if (speaker && (!speaker.oscillator || document.hidden) && speaker.context.state === 'running') {
                speaker.context.suspend().catch((error) => console.warn('Brindlewick: the speaker stays awake', error));
            }
        },

        // A hidden page does nothing: the program's wait ends only once the
        // page shows again (web_wait), and the speaker sleeps. The program
        // then goes on where it was.
        visibilityChanged: () => {
            if (document.hidden) {
                Page.sleepSpeaker();
                return;
            }
            if (Page.speaker && Page.speaker.oscillator) Page.wakeSpeaker();
            Page.wakeSoon();
        },

        // ---- words for screen readers

        // The program's text is code page 437; the names and messages it
        // draws are its printable ASCII, and the rest are marks (arrows,
        // frames) with nothing to say.
        decode: (bytes) => {
            let text = '';
            for (const byte of bytes) text += byte >= 0x20 && byte < 0x7F ? String.fromCharCode(byte) : ' ';
            return text;
        },

        // What was drawn since the program last waited is read out as one
        // message in the polite live region.
        sayShown: () => {
            if (Page.shown.length === 0) return;
            const text = Page.shown.map((piece) => piece.text).join('').replace(/\s+/g, ' ').trim();
            Page.shown = [];
            if (text === '') return;
            const said = Page.byId('said');
            const line = document.createElement('p');
            line.textContent = text;
            said.append(line);
            while (said.childElementCount > 20) said.firstElementChild.remove();
        },

        // ---- the folder for D:

        // Only names and structure are taken: every file becomes an empty
        // entry in the program's tree of names (file_tree.h), nothing of its
        // contents is read. `entries` are paths below the folder, each
        // {path, directory}.
        takeFolder: async (name, entries, withheld) => {
            const number = ++Page.taking;
            if (!Page.running) {
                Page.early = {name, entries, withheld};
                Page.note(`"${name}" is D: once the page has loaded.`);
                return;
            }
            entries.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
            const root = '/mnt/folder' + (++Page.mounts);
            let tooLong = 0;
            try {
                Page.makeEntry(root, true);
                for (let i = 0; i < entries.length; ++i) {
                    if (i > 0 && i % Page.sliceEntries === 0) {
                        Page.note(`Taking the names of "${name}": ${i} of ${entries.length}…`);
                        await new Promise((resolve) => setTimeout(resolve, 0));
                        if (number !== Page.taking) {
                            Page.removeTree(root);
                            return;
                        }
                    }
                    if (!Page.addEntry(root, entries[i])) ++tooLong;
                }
            } catch (error) {
                Page.report(`The names of "${name}" could not be taken`, error);
                Page.removeTree(root);
                return;
            }
            if (number !== Page.taking) {
                Page.removeTree(root);
                return;
            }
            const most = Page.callC('WebTreeMostEntries', root);
            Page.note(Page.folderNote(name, entries.length, most, tooLong, withheld));
            Page.offerFolder(root);
        },

        takeEarly: () => {
            const early = Page.early;
            Page.early = null;
            if (early) Page.takeFolder(early.name, early.entries, early.withheld);
        },

        // most: the most files, or folders, that one directory holds.
        folderNote: (name, total, most, tooLong, withheld) => {
            let text = name === '' ?
                'D: is the folder you chose; the browser gave no names from it.' :
                `D: is "${name}": ${total} names, and only names: nothing read, kept or sent.`;
            if (most > Page.listedEntries) {
                text += ` A directory holds ${most} files or folders: the selector lists the first ` +
                    `${Page.listedEntries} of each kind.`;
            }
            if (tooLong > 0) {
                text += ` ${tooLong} ${tooLong === 1 ? 'name is' : 'names are'} left out, longer than ` +
                    'the 255 bytes a name can have.';
            }
            if (withheld) text += ' ' + withheld;
            return text;
        },

        // Makes path in the tree, and every directory on the way to it;
        // false when a name on the way is too long to be taken (1 from C).
        makeEntry: (path, directory) => {
            const result = Page.callC('WebTreeMake', path, directory ? 1 : 0);
            if (result < 0) throw new Error(`"${path}" could not be made (error ${-result})`);
            return result === 0;
        },

        addEntry: (root, entry) => {
            const parts = entry.path.split('/').filter((part) => part !== '' && part !== '.' && part !== '..');
            if (parts.length === 0) return true;
            return Page.makeEntry(root + '/' + parts.join('/'), entry.directory);
        },

        // Lets the names at and below path go; a path already gone is no error.
        removeTree: (path) => {
            const result = Page.callC('WebTreeRemove', path);
            if (result < 0) Page.report('A folder\'s names were not let go', new Error(`error ${-result}`));
        },

        // D: stands for the new folder from now on, and the last one's
        // names go.
        offerFolder: (root) => {
            const previous = Page.mounted;
            Page.mounted = root;
            Page.callC('WebFolderChosen', root);
            Page.wakeSoon();
            if (previous && previous !== root) Page.removeTree(previous);
        },

        // The directory input gives every file with its path below the chosen
        // folder's parent; the browser withholds empty folders, and with them
        // the name of a folder that holds no file at all.
        folderPicked: (input) => {
            const files = Array.from(input.files);
            input.value = '';
            let name = '';
            const entries = files.map((file) => {
                const relative = file.webkitRelativePath || file.name;
                const slash = relative.indexOf('/');
                if (slash >= 0) name = relative.slice(0, slash);
                return {path: slash >= 0 ? relative.slice(slash + 1) : relative, directory: false};
            });
            Page.takeFolder(name, entries, 'The browser leaves out empty folders chosen with ' +
                'the button: drop the folder on the page to keep them.');
            Page.focusPicture();
        },

        // A dropped folder is walked through its entries, which gives its
        // empty directories too. Anything else dropped is no folder for D:.
        dropped: (transfer) => {
            const items = Array.from(transfer.items || []);
            const entries = items.map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry())
                .filter((entry) => entry);
            if (entries.length !== 1 || !entries[0].isDirectory) {
                Page.note('Only a folder can be D:: drop one folder (what was dropped is left alone).');
                return;
            }
            const folder = entries[0];
            Page.note(`Taking the names of "${folder.name}"…`);
            Page.walk(folder).then((list) => Page.takeFolder(folder.name, list, ''),
                (error) => Page.report(`The folder "${folder.name}" could not be read`, error));
        },

        // Every entry below a directory, {path, directory}, in no set order.
        walk: async (top) => {
            const list = [];
            const pending = [{entry: top, path: ''}];
            while (pending.length > 0) {
                const {entry, path} = pending.pop();
                const reader = entry.createReader();
                for (;;) {
                    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
                    if (batch.length === 0) break;
                    for (const child of batch) {
                        const childPath = path === '' ? child.name : path + '/' + child.name;
                        list.push({path: childPath, directory: child.isDirectory});
                        if (child.isDirectory) pending.push({entry: child, path: childPath});
                    }
                }
            }
            return list;
        },

        // ---- the page, from the moment the script runs

        // This script runs as soon as it has come, maybe before the rest of
        // the page is read; the page side, and with it the program, start
        // once it is.
        whenPageRead: () => {
            if (document.readyState !== 'loading') {
                Page.start();
                return;
            }
            addRunDependency('page');
            document.addEventListener('DOMContentLoaded', () => {
                Page.start();
                removeRunDependency('page');
            });
        },

        start: () => {
            Page.canvas = Page.byId('screen');
            const input = Page.byId('folder');
            input.addEventListener('change', () => Page.folderPicked(input));
            // A folder chosen before this script ran is taken now.
            if (input.files && input.files.length > 0) Page.folderPicked(input);
            window.addEventListener('dragover', (event) => event.preventDefault());
            window.addEventListener('drop', (event) => {
                event.preventDefault();
                if (event.dataTransfer) Page.dropped(event.dataTransfer);
            });
            Page.byId('full-screen').addEventListener('click', Page.fullScreen);
            document.addEventListener('fullscreenchange', () => Page.setFull(!!document.fullscreenElement));
            const help = Page.byId('help');
            help.addEventListener('toggle', () => {
                help.querySelector('summary').setAttribute('aria-expanded', String(help.open));
            });
            Page.startKeys();
        },

        // The rest waits for the program's first canvas.
        startPicture: () => {
            const canvas = Page.canvas;
            const stage = Page.byId('stage');
            for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
                stage.addEventListener(type, Page.pointer);
            }
            // A click on the margins gives the picture the focus, not the page.
            stage.addEventListener('mousedown', (event) => {
                if (!Page.byId('ended').contains(event.target)) event.preventDefault();
            });
            stage.addEventListener('contextmenu', (event) => event.preventDefault());
            canvas.addEventListener('keydown', Page.keyEvent);
            canvas.addEventListener('keypress', Page.keyEvent);
            for (const type of ['pointerdown', 'keydown']) {
                window.addEventListener(type, Page.startSpeaker, {capture: true});
            }
            document.addEventListener('visibilitychange', Page.visibilityChanged);
            // Buttons held while the page loses focus are released then, as
            // their release will not reach the page.
            window.addEventListener('blur', () => {
                Page.setButtons(0);
                Page.wakeSoon();
            });
            const observer = new ResizeObserver(Page.resized);
            try {
                observer.observe(canvas, {box: 'device-pixel-content-box'});
            } catch (error) {
                console.info('Brindlewick: no device-pixel-content-box; the canvas is measured', error);
                observer.observe(canvas);
            }
            Page.byId('run-again').addEventListener('click', () => {
                Page.runAgain = true;
                Page.wakeSoon();
            });
            Page.context = canvas.getContext('2d', {alpha: false});
        },
    },

    web_open_canvas__deps: ['$Page'],
    web_open_canvas: function() {
        if (!Page.running) Page.startPicture();
        Page.running = true;
        document.body.classList.remove('ended', 'closed');
        const size = Page.measure();
        // A new size clears the canvas (to black: it has no alpha); one that
        // stays keeps the last run's picture, cleared here.
        if (!Page.setCanvasSize(size[0], size[1])) {
            Page.context.fillStyle = '#000';
            Page.context.fillRect(0, 0, Page.canvas.width, Page.canvas.height);
        }
        if (Page.early) Promise.resolve().then(Page.takeEarly);
        // The picture takes the focus with its first frame (web_draw): the
        // frame comes first.
        Page.focusWithFrame = true;
    },

    web_canvas_width__deps: ['$Page'],
    web_canvas_width: function() {
        return Page.canvas.width;
    },

    web_canvas_height__deps: ['$Page'],
    web_canvas_height: function() {
        return Page.canvas.height;
    },

    // Puts the rectangles of the canvas-sized RGBA picture at rgba.
    web_draw__deps: ['$Page'],
    web_draw: function(rgba, width, height, rects, count) {
        const canvas = Page.canvas;
        if (canvas.width !== width || canvas.height !== height) return;  // a newer size is coming
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        const image = new ImageData(pixels, width, height);
        const at = new Int32Array(HEAPU8.buffer, rects, count * 4);
        for (let i = 0; i < count * 4; i += 4) {
            Page.context.putImageData(image, 0, 0, at[i], at[i + 1], at[i + 2], at[i + 3]);
        }
        // For the figures: how long the page takes to its first picture.
        if (!Page.drawn) performance.mark('brindlewick-first-frame');
        Page.drawn = true;
        if (Page.focusWithFrame) {
            Page.focusWithFrame = false;
            Page.focusPicture();
        }
    },

    // Text mode returns: the picture goes away, its frame and its pixels
    // with it, until the program opens it again.
    web_close_canvas__deps: ['$Page'],
    web_close_canvas: function() {
        document.body.classList.add('closed');
        Page.canvas.width = 0;
        Page.canvas.height = 0;
        // The program has stopped looking at the buttons; whatever is held
        // now is news to the next canvas's program.
        Page.buttons = 0;
    },

    // Waits up to ms milliseconds, yielding to the browser; an event from
    // the page ends the wait early.
    web_wait__deps: ['$Page'],
    web_wait: function(ms) {
        Page.sayShown();
        return Asyncify.handleSleep((wakeUp) => {
            let done = false;
            let timer = 0;
            const finish = () => {
                if (done) return;
                if (document.hidden) {
                    // Asleep until the page shows again (visibilityChanged).
                    clearTimeout(timer);
                    Page.wake = finish;
                    return;
                }
                done = true;
                clearTimeout(timer);
                if (Page.wake === finish) Page.wake = null;
                wakeUp();
            };
            if (!document.hidden) timer = setTimeout(finish, ms);
            Page.wake = finish;
        });
    },

    web_tone__deps: ['$Page'],
    web_tone: function(hz) {
        Page.tone(hz);
    },

    web_console_write__deps: ['$Page'],
    web_console_write: function(text, length) {
        // The console speaks code page 437; its printable ASCII is all the
        // program writes.
        const bytes = HEAPU8.subarray(text, text + length);
        Page.console += String.fromCharCode(...bytes.filter((byte) => byte !== 13));
        Page.byId('console').textContent = Page.console;
    },

    web_text_shown__deps: ['$Page'],
    web_text_shown: function(x, y, text, length) {
        // A text that goes on where the last one ended (a path drawn in
        // parts, a name typed a character at a time) joins it as one word.
        const last = Page.shown[Page.shown.length - 1];
        const joined = last && last.y === y && last.end === x;
        const piece = Page.decode(HEAPU8.subarray(text, text + length));
        Page.shown.push({text: joined ? piece : ' ' + piece, y, end: x + Page.glyphWidth * length});
    },

    web_show_end__deps: ['$Page'],
    web_show_end: function(exitCode) {
        Page.sayShown();
        Page.runAgain = false;
        Page.buttons = 0;
        Page.byId('exit-line').textContent = `Program ended with exit code ${exitCode}.`;
        document.body.classList.add('ended');
        Page.byId('run-again').focus();
    },

    // True once, after "Run again" was pressed; clears the console for the
    // run that follows.
    web_take_run_again__deps: ['$Page'],
    web_take_run_again: function() {
        if (!Page.runAgain) return 0;
        Page.runAgain = false;
        Page.console = '';
        Page.byId('console').textContent = '';
        return 1;
    },
});
