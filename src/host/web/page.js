// The web host's page side, linked into brindlewick.js as a JavaScript
// library: the canvas, pointer events, the speaker, the folder chosen for D:,
// the wait that yields to the browser, and the panel shown when the program
// has ended. The C++ side (src/host/web/*.cpp) calls the web_*
// functions below; the page calls back into it through the exported Web*
// functions, and only from event handlers, never from inside a call of the
// program's.
//
// Relies on the page (index.html) for the elements it names by id: the
// canvas "screen", the folder input "folder", the end panel "ended" with its
// "console", "exit-line" and "run-again" parts.

mergeInto(LibraryManager.library, {
    $Page__deps: ['$FS'],
    $Page: {
        canvas: null,
        context: null,
        image: null,
        buttons: 0,
        frameX: -1,
        frameY: -1,
        wake: null,  // ends the wait in progress early
        runAgain: false,
        console: '',
        speaker: null,  // {context, oscillator, gain} once a gesture has allowed audio
        hz: 0,
        mounts: 0,
        mounted: '',  // the directory D: stands for, once a folder is chosen
        drawn: false,

        // Ends the program's wait after the event handler that queued
        // something has returned, never inside it: resuming the program
        // from inside a call into it would corrupt its stack.
        wakeSoon: function() {
            var wake = Page.wake;
            if (!wake) return;
            Page.wake = null;
            Promise.resolve().then(wake);
        },

        // The largest 4:3 box that fits below the page's bar, in whole
        // multiples of the framebuffer's width in device pixels where one
        // fits, so that every emulated pixel is equally wide.
        fit: function() {
            var canvas = Page.canvas;
            if (!canvas) return;
            var ratio = window.devicePixelRatio || 1;
            var stage = document.getElementById('stage');
            var ended = document.getElementById('ended');
            var availW = stage.clientWidth * ratio;
            var availH = (stage.clientHeight - ended.offsetHeight) * ratio;
            var w = Math.min(availW, availH * 4 / 3);
            var whole = Math.floor(w / canvas.width);
            if (whole >= 1) w = whole * canvas.width;
            w = Math.max(1, Math.floor(w));
            canvas.style.width = (w / ratio) + 'px';
            canvas.style.height = (w * 3 / 4 / ratio) + 'px';
        },

        // The framebuffer pixel under a pointer event, clamped to the
        // framebuffer as a pointer over the edge sits on its nearest pixel.
        pointerAt: function(event) {
            var canvas = Page.canvas;
            var box = canvas.getBoundingClientRect();
            var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
            var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
            return [Math.min(Math.max(x, 0), canvas.width - 1),
                    Math.min(Math.max(y, 0), canvas.height - 1)];
        },

        pointer: function(event) {
            if (!event.isPrimary) return;
            event.preventDefault();
            var at = Page.pointerAt(event);
            if (at[0] !== Page.frameX || at[1] !== Page.frameY) {
                Page.frameX = at[0];
                Page.frameY = at[1];
                Module['_WebPointer'](at[0], at[1]);
            }
            // Bit 0 left, 1 right, 2 middle, as the host's buttons; a finger or
            // a pen on the screen is the left button.
            var buttons = event.type === 'pointerup' || event.type === 'pointercancel' ?
                0 : event.buttons & 7;
            if (event.type === 'pointerdown' && buttons === 0) buttons = 1;
            Page.setButtons(buttons);
            Page.wakeSoon();
        },

        // A Mac's Option types characters, as AltGr does elsewhere.
        optionTypes: function() {
            return /Mac|iPhone|iPad/.test(navigator.platform || '');
        },

        // The modifiers of a key event as WebKey takes them (keys.h).
        modifiersOf: function(event) {
            var altGraph = event.getModifierState && event.getModifierState('AltGraph');
            if (event.altKey && Page.optionTypes() && !event.ctrlKey) altGraph = true;
            return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                (event.altKey && !altGraph ? 4 : 0) | (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0);
        },

        // One key event for the program: type 'keydown' (a key, by code and
        // key name) or 'keypress' (key: the character typed); modifiers as
        // modifiersOf gives them. Returns whether the page keeps the key from
        // the browser. On-screen keys call this too.
        sendKey: function(type, code, key, modifiers) {
            var result = ccall('WebKey', 'number', ['string', 'string', 'string', 'number'],
                               [type, code, key, modifiers]);
            if (result & 2) Page.toggleFullScreen();
            Page.wakeSoon();
            return (result & 1) !== 0;
        },

        // Text typed elsewhere (an on-screen keyboard's field): each character
        // as a keypress of no key.
        sendText: function(text) {
            Array.from(text).forEach(function(c) { Page.sendKey('keypress', '', c, 0); });
        },

        keyEvent: function(event) {
            if (event.isComposing) return;
            if (Page.sendKey(event.type, event.code || '', event.key || '', Page.modifiersOf(event))) {
                event.preventDefault();
            }
        },

        // Alt+Enter, as in the window.
        toggleFullScreen: function() {
            var stage = document.getElementById('stage');
            if (document.fullscreenElement) {
                document.exitFullscreen().catch(function() {});
            } else if (stage.requestFullscreen) {
                stage.requestFullscreen().catch(function() {});
            }
        },

        setButtons: function(buttons) {
            if (buttons === Page.buttons) return;
            Page.buttons = buttons;
            Module['_WebButtons'](buttons);
        },

        // Browsers start audio only after a user gesture. The context sleeps
        // (is suspended) while the speaker is silent, and a tone has sound
        // nodes only while it sounds: an idle page then costs no audio work.
        startSpeaker: function() {
            if (Page.speaker) return;
            var AudioContext = window.AudioContext || window.webkitAudioContext;
            if (!AudioContext) return;
            try {
                Page.speaker = {context: new AudioContext(), oscillator: null, gain: null, sleep: 0};
            } catch (e) {
                console.warn('No sound: ' + e.message);
                return;
            }
            Page.tone(Page.hz);
        },

        tone: function(hz) {
            Page.hz = hz;
            var speaker = Page.speaker;
            if (!speaker) return;
            var context = speaker.context;
            var now = context.currentTime;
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

        wakeSpeaker: function() {
            Page.speaker.context.resume().catch(function(e) {
                console.warn('No sound: ' + e.message);
            });
        },

        sleepSpeaker: function() {
            var speaker = Page.speaker;
            if (speaker && (!speaker.oscillator || document.hidden) &&
                speaker.context.state === 'running') {
                speaker.context.suspend();
            }
        },

        // A hidden page does nothing: the program's wait ends only once the
        // page shows again (web_wait), and the speaker sleeps. The program
        // then goes on where it was.
        visibilityChanged: function() {
            if (document.hidden) {
                Page.sleepSpeaker();
                return;
            }
            if (Page.speaker && Page.speaker.oscillator) Page.wakeSpeaker();
            Page.wakeSoon();
        },

        // A fresh directory in the in-memory file system for the next folder,
        // so that nothing of an earlier one mixes in.
        newMount: function() {
            Page.mounts += 1;
            var root = '/mnt/folder' + Page.mounts;
            FS.mkdirTree(root);
            return root;
        },

        // Only names and structure are taken: every file becomes an empty
        // entry, nothing of its contents is read.
        addEntry: function(root, relative, isDirectory) {
            var parts = relative.split('/').filter(function(part) {
                return part !== '' && part !== '.' && part !== '..';
            });
            if (parts.length === 0) return;
            var path = root;
            var last = isDirectory ? parts.length : parts.length - 1;
            for (var i = 0; i < last; ++i) {
                path += '/' + parts[i];
                try { FS.mkdir(path); } catch (e) { /* there already */ }
            }
            if (!isDirectory) {
                try { FS.writeFile(path + '/' + parts[parts.length - 1], ''); } catch (e) {
                    console.warn('Left out of D: ' + relative + ': ' + e.message);
                }
            }
        },

        removeTree: function(path) {
            var entries;
            try { entries = FS.readdir(path); } catch (e) { return; }
            entries.forEach(function(name) {
                if (name === '.' || name === '..') return;
                var child = path + '/' + name;
                if (FS.isDir(FS.lstat(child).mode)) {
                    Page.removeTree(child);
                } else {
                    FS.unlink(child);
                }
            });
            FS.rmdir(path);
        },

        mountFolder: function(root, name) {
            var previous = Page.mounted;
            document.getElementById('folder-note').textContent =
                'D: is the folder "' + name + '": its names only, nothing read, kept or sent.';
            Page.mounted = root;
            ccall('WebFolderChosen', null, ['string'], [root]);
            if (previous) Page.removeTree(previous);
            Page.wakeSoon();
        },

        // The directory input gives every file with its path below the chosen
        // folder's parent; the chosen folder itself becomes D:'s root.
        folderPicked: function(input) {
            var root = Page.newMount();
            var name = '';
            // In name order, as the browser's order is the host's directory
            // order, which differs from machine to machine; the order decides
            // which long name gets which alias.
            var paths = Array.prototype.map.call(input.files, function(file) {
                return file.webkitRelativePath || file.name;
            }).sort();
            paths.forEach(function(relative) {
                var slash = relative.indexOf('/');
                if (slash >= 0) name = relative.slice(0, slash);
                Page.addEntry(root, slash >= 0 ? relative.slice(slash + 1) : relative, false);
            });
            input.value = '';
            Page.mountFolder(root, name);
            if (Page.canvas) Page.canvas.focus();
        },

        // A dropped folder is walked through its entries, which also gives
        // its empty directories. Dropped files land in the root.
        folderDropped: function(items) {
            var root = Page.newMount();
            var pending = 0;
            function byName(list) {
                return list.slice().sort(function(a, b) {
                    return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
                });
            }
            function finished() {
                if (--pending === 0) Page.mountFolder(root, name);
            }
            function walk(entry, relative) {
                if (entry.isFile) {
                    Page.addEntry(root, relative, false);
                    return;
                }
                Page.addEntry(root, relative, true);
                var reader = entry.createReader();
                var children = [];
                pending += 1;
                (function readMore() {
                    reader.readEntries(function(batch) {
                        if (batch.length === 0) {
                            byName(children).forEach(function(child) {
                                walk(child, relative + '/' + child.name);
                            });
                            finished();
                            return;
                        }
                        children = children.concat(batch);
                        readMore();
                    }, finished);
                })();
            }
            pending += 1;
            var entries = [];
            for (var i = 0; i < items.length; ++i) {
                var entry = items[i].webkitGetAsEntry && items[i].webkitGetAsEntry();
                if (entry) entries.push(entry);
            }
            var name = entries.length === 1 ? entries[0].name : entries.length + ' dropped items';
            byName(entries).forEach(function(entry) {
                if (entries.length === 1 && entry.isDirectory) {
                    walk(entry, '');
                } else {
                    walk(entry, entry.name);
                }
            });
            finished();
        },

        init: function(width, height) {
            var canvas = document.getElementById('screen');
            Page.canvas = canvas;
            canvas.width = width;
            canvas.height = height;
            Page.context = canvas.getContext('2d', {alpha: false});
            Page.image = Page.context.createImageData(width, height);
            if (Page.ready) {
                Page.fit();
                return;
            }
            Page.ready = true;
            ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
                canvas.addEventListener(type, Page.pointer);
            });
            canvas.addEventListener('pointerdown', function(event) {
                if (!event.isPrimary) return;
                canvas.setPointerCapture(event.pointerId);
                canvas.focus();
            });
            canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
            canvas.addEventListener('keydown', Page.keyEvent);
            canvas.addEventListener('keypress', Page.keyEvent);
            ['pointerdown', 'keydown'].forEach(function(type) {
                window.addEventListener(type, Page.startSpeaker, {capture: true});
            });
            document.addEventListener('visibilitychange', Page.visibilityChanged);
            // Buttons held while the page loses focus are released then, as
            // their release will not reach the page.
            window.addEventListener('blur', function() {
                Page.setButtons(0);
                Page.wakeSoon();
            });
            // The stage changes with the window, and with the bar above it
            // when its note wraps to another line.
            window.addEventListener('resize', Page.fit);
            if (window.ResizeObserver) {
                new ResizeObserver(Page.fit).observe(document.getElementById('stage'));
            }
            var input = document.getElementById('folder');
            input.addEventListener('change', function() { Page.folderPicked(input); });
            window.addEventListener('dragover', function(event) { event.preventDefault(); });
            window.addEventListener('drop', function(event) {
                event.preventDefault();
                if (event.dataTransfer) Page.folderDropped(event.dataTransfer.items);
            });
            document.getElementById('run-again').addEventListener('click', function() {
                Page.runAgain = true;
                Page.wakeSoon();
            });
            Page.fit();
            canvas.focus();
        }
    },

    web_open_canvas__deps: ['$Page'],
    web_open_canvas: function(width, height) {
        document.body.classList.remove('ended');
        Page.init(width, height);
    },

    // Draws a frame of width x height RGBA pixels.
    web_draw__deps: ['$Page'],
    web_draw: function(rgba, width, height) {
        if (!Page.context) return;
        if (Page.image.width !== width || Page.image.height !== height) {
            Page.init(width, height);
        }
        Page.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
        Page.context.putImageData(Page.image, 0, 0);
        // For the figures: how long the page takes to its first picture.
        if (!Page.drawn) performance.mark('brindlewick-first-frame');
        Page.drawn = true;
    },

    // Text mode returns: the picture goes black.
    web_close_canvas__deps: ['$Page'],
    web_close_canvas: function() {
        if (!Page.context) return;
        Page.context.fillStyle = '#000';
        Page.context.fillRect(0, 0, Page.canvas.width, Page.canvas.height);
    },

    // Waits up to ms milliseconds, yielding to the browser; an event from
    // the page ends the wait early.
    web_wait__deps: ['$Page'],
    web_wait: function(ms) {
        return Asyncify.handleSleep(function(wakeUp) {
            var done = false;
            var timer = 0;
            function finish() {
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
            }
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
        var bytes = HEAPU8.subarray(text, text + length);
        // The console speaks code page 437; its printable ASCII is all the
        // program writes.
        var out = '';
        for (var i = 0; i < bytes.length; ++i) {
            if (bytes[i] === 13) continue;
            out += String.fromCharCode(bytes[i]);
        }
        Page.console += out;
        document.getElementById('console').textContent = Page.console;
    },

    web_show_end__deps: ['$Page'],
    web_show_end: function(exitCode) {
        Page.runAgain = false;
        Page.setButtons(0);
        document.getElementById('exit-line').textContent =
            'Program ended with exit code ' + exitCode + '.';
        document.body.classList.add('ended');
        Page.fit();
        document.getElementById('run-again').focus();
    },

    // True once, after "Run again" was pressed; clears the console for the
    // run that follows.
    web_take_run_again__deps: ['$Page'],
    web_take_run_again: function() {
        if (!Page.runAgain) return 0;
        Page.runAgain = false;
        Page.console = '';
        document.getElementById('console').textContent = '';
        if (Page.canvas) Page.canvas.focus();
        return 1;
    }
});
