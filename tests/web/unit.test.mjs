// The web build's own unit tests (tests/web/unit), compiled by the web preset
// into build/web/tests/web_unit_tests.js, run under node.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {site} from './support.mjs';

test('the web build\'s unit tests pass under node', () => {
  const program = path.join(path.dirname(site), 'tests', 'web_unit_tests.js');
  assert.ok(existsSync(program), `${program} is missing: build the web preset first`);
  // The emscripten of Debian 12 loads its WebAssembly through node's own file
  // reading only where node offers no fetch.
  const run = spawnSync(process.execPath, ['--no-experimental-fetch', program], {encoding: 'utf8', timeout: 120000});
  assert.equal(run.status, 0, `${run.stdout}\n${run.stderr}`);
  assert.match(run.stdout, /\[  PASSED  \] \d+ tests?\./);
});
