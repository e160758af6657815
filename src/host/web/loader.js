// Starts the program on the page, and says so when it cannot.
//
// The build puts this script in the page's head (cmake/web_site.cmake), so
// that it runs as soon as the head is read: the wasm, which the page asks for
// at once (a preload, as for brindlewick.js), is compiled here as it
// downloads, and brindlewick.js runs as soon as it is here, while the rest
// of the page is read (its program starts once the page is read: page.js);
// the compiled module goes to brindlewick.js through Module.instantiateWasm.
// Until the program runs, the page's status line says what is happening:
// loading (with the bytes so far on a slow link), or why the program cannot
// run (opened as a file, no WebAssembly, a download that failed). Once it
// runs, the service worker (sw.js) is registered, which keeps the site for
// visits with no network.
//
// Relies on the page (index.html) for the status line "status".
'use strict';

(() => {
    let status = null;  // the status line, once the page is read
    let said = null;  // what the line is to say, kept until the page is read
    let failed = false;

    function show(text) {
        said = text;
        if (!status) return;
        status.textContent = text;
        status.hidden = false;
    }

    function fail(text) {
        if (failed) return;  // the first reason is the one to give
        failed = true;
        show(text);
        if (status) document.body.classList.add('failed');
    }

    function whenPageRead(then) {
        if (document.readyState === 'loading') {
            document.addEventListener('DOMContentLoaded', then);
        } else {
            then();
        }
    }

    whenPageRead(() => {
        status = document.getElementById('status');
        if (said !== null) show(said);
        if (failed) document.body.classList.add('failed');
    });

    if (location.protocol === 'file:') {
        fail('Brindlewick cannot run from a file opened in the browser: browsers do not ' +
            'load WebAssembly from files. Serve the folder instead, for example with ' +
            'tools/serve-web.sh, or put it on any web server.');
        return;
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('Brindlewick cannot run here: this browser does not run WebAssembly ' +
            '(or it is turned off). A current Chrome, Edge, Firefox or Safari runs it.');
        return;
    }

    const kib = (bytes) => Math.round(bytes / 1024);
    const PROGRESS_AFTER_MS = 300;

    // The bytes so far on the status line, once the download has taken long
    // enough for anyone to look; before that the line keeps saying loading.
    // They are counted on a copy of the download, read only then, so that
    // the compile takes the bytes straight from the network, whatever the
    // page is busy with. A compressed download's length counts other bytes
    // than the ones read, so then only those are shown.
    function showProgress(copy, compiling) {
        let compiled = false;
        const settled = () => {
            compiled = true;
        };
        compiling.then(settled, settled);
        // The copy is only for counting: one that cannot be cancelled (it
        // failed, or ended) has nothing left to free.
        const letGo = (stream) => stream.cancel().catch((error) => {
            console.debug('Brindlewick: the download\'s copy was gone already', error);
        });
        setTimeout(async () => {
            if (compiled || failed) {
                letGo(copy.body);
                return;
            }
            const total = copy.headers.get('Content-Encoding') ?
                0 : Number(copy.headers.get('Content-Length')) || 0;
            const reader = copy.body.getReader();
            let received = 0;
            for (;;) {
                const {done, value} = await reader.read();
                if (done || compiled || failed) break;
                received += value.length;
                show(total ? `Loading Brindlewick… ${kib(received)} of ${kib(total)} KB` :
                    `Loading Brindlewick… ${kib(received)} KB`);
            }
            letGo(reader);
        }, PROGRESS_AFTER_MS);
    }

    function compile(response) {
        if (!response.ok) {
            throw new Error(`brindlewick.wasm: the server answered ${response.status} ` +
                `${response.statusText}`.trim());
        }
        if (typeof WebAssembly.compileStreaming !== 'function') {
            return response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
        }
        const copy = response.body ? response.clone() : null;
        const compiling = WebAssembly.compileStreaming(response);
        if (copy) showProgress(copy, compiling);
        return compiling;
    }

    function loadFailed(error) {
        const offline = typeof navigator.onLine === 'boolean' && !navigator.onLine;
        fail(`Brindlewick could not be loaded (${error.message || error}). ` +
            (offline ? 'This device is offline: connect and reload the page.' :
                'Reload the page to try again.'));
    }

    const compiled = fetch('brindlewick.wasm', {credentials: 'same-origin'}).then(compile);
    // Reported here at once; instantiateWasm below reports it too, and the
    // message is the same.
    compiled.catch(loadFailed);

    // A page served by one build's worker that sees another take over keeps
    // running the program it has; the next visit runs the new one. The
    // browser looks for a new worker as the page loads, so this listens
    // from the start.
    if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', () => {
            if (!failed) show('A new version of Brindlewick is ready: reload the page to run it.');
        });
    }

    function registerWorker() {
        if (!('serviceWorker' in navigator)) return;
        navigator.serviceWorker.register('sw.js').catch((error) => {
            console.warn('Brindlewick works, but not offline: ' + error.message);
        });
    }

    window.Module = {
        instantiateWasm(imports, receive) {
            compiled
                .then((module) => WebAssembly.instantiate(module, imports)
                    .then((instance) => receive(instance, module)))
                .catch(loadFailed);
            return {};  // the exports come later, through receive
        },
        onRuntimeInitialized() {
            if (!failed && status) status.hidden = true;
            // After the program's first frame: the program starts straight
            // after this, and its start comes first.
            setTimeout(registerWorker, 0);
        },
        onAbort(what) {
            fail(`Brindlewick stopped: ${what}. Reload the page to start again.`);
        },
    };

    const script = document.createElement('script');
    script.src = 'brindlewick.js';
    script.onerror = () => loadFailed(new Error('brindlewick.js did not load'));
    document.head.appendChild(script);
})();
