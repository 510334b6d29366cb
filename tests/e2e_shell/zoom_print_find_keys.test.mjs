// The browser's keys on the example's view: zoom with the keys and the wheel, print, and find on
// the page with its bar.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {waitFor} from '../support/waits.mjs';
import {waitForWindow, windowsNamed} from '../support/x11.mjs';

import {browserKeysFixture} from './browser_keys_fixture.mjs';
import {press, xdotool} from './view_input.mjs';

const {xvfb, server, reports, nextReport, withExample, lastReport} = browserKeysFixture();

test('Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel zoom the page', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    const initial = Number(lastReport('shown').params.get('width'));
    const zoomed = async (key, accept) => {
      const seen = reports('width').length;
      if (key === 'wheel-up') {
        await xdotool(xvfb.display, 'mousemove', '--window', id, '300', '300');
        await xdotool(xvfb.display, 'keydown', 'ctrl', 'click', '4', 'keyup', 'ctrl');
      } else {
        await press(xvfb.display, id, key);
      }
      const width = Number(
          (await nextReport('width', seen, (p) => accept(Number(p.get('width'))))).get('width'));
      return width;
    };
    assert.ok(await zoomed('ctrl+plus', (w) => w < initial), 'zoomed in, the page is narrower');
    assert.equal(await zoomed('ctrl+0', (w) => w === initial), initial);
    assert.ok(await zoomed('ctrl+minus', (w) => w > initial), 'zoomed out, the page is wider');
    assert.equal(await zoomed('ctrl+0', (w) => w === initial), initial);
    assert.ok(await zoomed('wheel-up', (w) => w < initial), 'the wheel zooms in');
  });
});

test('Ctrl+P opens the print dialog', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await press(xvfb.display, id, 'ctrl+p');
    const dialog = await waitForWindow(xvfb.display, 'Print');
    await press(xvfb.display, dialog, 'Escape');
    await waitFor(
        async () => ((await windowsNamed(xvfb.display, 'Print')).length === 0 ? true : undefined),
        'the print dialog to close');
  });
});

test('Ctrl+F and F3 find on the page; Escape closes the find bar', async () => {
  await withExample(`${server.origin}/first`, async (id) => {
    await press(xvfb.display, id, 'ctrl+f');
    await xdotool(xvfb.display, 'type', '--delay', '50', 'needle');
    // The bar finds as it is typed into: "n", "ne", ... "needle".
    await nextReport(
        'selected', 0, (p) => p.get('selected') === 'n1' && p.get('text') === 'needle');
    for (const [key, element] of [['F3', 'n2'], ['Return', 'n3'], ['F3', 'n1']]) {
      const seen = reports('selected').length;
      await press(xvfb.display, id, key);
      assert.equal((await nextReport('selected', seen)).get('selected'), element, key);
    }
    assert.deepEqual(
        reports('key').map((r) => r.params.get('key')), ['Control', 'f'],
        'what was typed into the bar did not reach the page');
    await press(xvfb.display, id, 'Escape', 'x');
    await nextReport('key', 0, (p) => p.get('key') === 'x');
  });
});
