// The browser's keys on the example's view: reload, reload bypassing the cache, history with the
// keys and the mouse's side buttons; a key the page takes with preventDefault stays with the page.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {browserKeysFixture} from './browser_keys_fixture.mjs';
import {clickAt, press} from './view_input.mjs';

const {xvfb, server, cacheHeaders, reports, nextReport, withExample} = browserKeysFixture();

test('F5 and Ctrl+R reload; Ctrl+F5 and Ctrl+Shift+R reload bypassing the cache', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    for (const [key, bypass] of [
             ['F5', false], ['ctrl+r', false], ['ctrl+F5', true], ['ctrl+shift+r', true]]) {
      const loads = reports('shown').length;
      const requests = cacheHeaders.length;
      await press(xvfb.display, id, key);
      const shown = await nextReport('shown', loads);
      assert.equal(shown.get('shown'), String(loads + 1), key);
      assert.equal(cacheHeaders.length, requests + 1, `${key} loads the page from the server`);
      assert.equal(cacheHeaders.at(-1) === 'no-cache', bypass, `${key}: ${cacheHeaders.at(-1)}`);
    }
  });
});

test('a key that the page takes with preventDefault stays with the page', async () => {
  await withExample(`${server.origin}/first?prevent=F5&prevent=r`, async (id) => {
    await press(xvfb.display, id, 'F5');
    await nextReport('key', 0, (params) => params.get('key') === 'F5');
    await press(xvfb.display, id, 'ctrl+r');
    await nextReport('key', 0, (params) => params.get('key') === 'r');
    // Ctrl+Shift+R is not taken (its key is "R"): its reload is the first since the start.
    await press(xvfb.display, id, 'ctrl+shift+r');
    const shown = await nextReport('shown', 1);
    assert.equal(shown.get('keys'), 'F5 Control r Control Shift R');
    assert.equal(shown.get('shown'), '2', 'F5 and Ctrl+R, which the page took, did not reload');
  });
});

test('Alt+Left, Alt+Right and the mouse\'s side buttons move in history', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await clickAt(xvfb.display, id, 100, 60);
    let seen = 1;
    const arrive = async (page) => {
      const shown = await nextReport('shown', seen);
      seen = reports('shown').length;
      assert.equal(shown.get('page'), page);
    };
    await arrive('/second');
    await press(xvfb.display, id, 'alt+Left');
    await arrive('/first');
    await press(xvfb.display, id, 'alt+Right');
    await arrive('/second');
    await clickAt(xvfb.display, id, 300, 300, 8);
    await arrive('/first');
    await clickAt(xvfb.display, id, 300, 300, 9);
    await arrive('/second');
  });
});
