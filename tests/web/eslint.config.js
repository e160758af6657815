// ESLint's settings for the project's JavaScript: the page's scripts
// (src/host/web), its service worker, the browser tests and the benches.
// Run from the top of the tree by ./test.sh:
//
//     tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.js
'use strict';
const js = require('@eslint/js');
const globals = require('globals');

const shared = {
    ecmaVersion: 2022,
};

module.exports = [
    {
        // Only what people write: not the installed packages, nor the build.
        ignores: ['**/node_modules/**', 'build/**'],
    },
    js.configs.recommended,
    {
        rules: {
            'no-unused-vars': ['error', {args: 'none', caughtErrors: 'none'}],
            'no-var': 'off',
        },
    },
    {
        // A JavaScript library linked into brindlewick.js: it runs in the
        // page beside emscripten's runtime, whose names it uses.
        files: ['src/host/web/page.js'],
        languageOptions: {
            ...shared,
            sourceType: 'script',
            globals: {
                ...globals.browser,
                mergeInto: 'readonly', LibraryManager: 'readonly', Module: 'readonly',
                HEAPU8: 'readonly', Asyncify: 'readonly',
                Page: 'writable',
            },
        },
    },
    {
        files: ['src/host/web/loader.js'],
        languageOptions: {...shared, sourceType: 'script', globals: globals.browser},
        rules: {'no-var': 'error'},
    },
    {
        files: ['src/host/web/sw.js'],
        languageOptions: {...shared, sourceType: 'script', globals: globals.serviceworker},
        rules: {'no-var': 'error'},
    },
    {
        // Node scripts that also hand functions to the page (page.evaluate),
        // which run there with the browser's names.
        files: ['tests/web/**/*.js', 'bench/**/*.js'],
        languageOptions: {
            ...shared,
            sourceType: 'commonjs',
            globals: {...globals.node, ...globals.browser},
        },
        rules: {'no-var': 'error'},
    },
];
