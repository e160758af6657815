// Runs the browser tests: every tests/web/*.test.js through node's test
// runner, one file at a time (each starts its own server and chromium).
//
//     node tests/web/run.js                 # needs build/web/site (cmake --preset web)
//     node tests/web/run.js speaker         # only the tests whose names match
//     BRINDLEWICK_UPDATE_GOLDEN=1 node tests/web/run.js    # writes the goldens
//                                           # only these tests own (lib.js)
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const files = fs.readdirSync(__dirname).filter((name) => name.endsWith('.test.js')).sort()
    .map((name) => path.join(__dirname, name));
// One file at a time: each starts its own browser, and two at once would
// share the machine's two cores with the page under test.
const args = ['--test', '--test-concurrency=1'];
if (process.argv[2]) args.push('--test-name-pattern', process.argv[2]);
const run = childProcess.spawnSync(process.execPath, [...args, ...files], {stdio: 'inherit'});
process.exit(run.status === null ? 1 : run.status);
