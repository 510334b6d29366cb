import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {useBrowser} from './harness.mjs';
import {greyPng} from './images.mjs';
import {events, pickAndWait, settle} from './pick.mjs';

const browser = useBrowser();

// Where the camera buttons are (their parents' ids, in document order) and which inputs are marked.
const cameraState = (page) => page.evaluate(() => ({
  buttons: [...document.querySelectorAll('button')]
               .filter((button) => button.textContent === 'Foto aufnehmen')
               .map((button) => button.parentElement.id),
  marked: [...document.querySelectorAll('[data-tolvane-camera-ready]')].map((input) => input.id),
}));

// Clicks the `index`-th camera button and picks `file` in the chooser that the engine opens.
async function takePhoto(page, index, file) {
  const chooser = page.waitForEvent('filechooser');
  await page.locator('button', {hasText: 'Foto aufnehmen'}).nth(index).click();
  await (await chooser).setFiles(file);
}

test('the camera input and button: every property, one append, camera input first', async () => {
  const page = await browser.open(
      '<div id="photo-upload-area" class="position-relative"><input type="file" id="photo"></div>',
      {
        beforeInstall: () => {
          window.appends = [];
          new MutationObserver((records) => {
            for (const record of records) {
              appends.push([record.target.id, ...[...record.addedNodes].map((node) => node.nodeName)]);
            }
          }).observe(document.body, {childList: true, subtree: true});
        },
      });
  const structure = await page.evaluate(() => {
    const attributes = (element) =>
        Object.fromEntries([...element.attributes].map((attribute) => [attribute.name, attribute.value]));
    const [fileInput, cameraInput, button] = document.querySelector('#photo-upload-area').children;
    return {
      children: document.querySelector('#photo-upload-area').children.length,
      fileInput: attributes(fileInput),
      cameraInput: {
        attributes: attributes(cameraInput),
        nodeName: cameraInput.nodeName,
        type: cameraInput.type,
        accept: cameraInput.accept,
        capture: cameraInput.capture,
        tabIndex: cameraInput.tabIndex,
        display: cameraInput.style.display,
      },
      button: {
        attributes: attributes(button),
        nodeName: button.nodeName,
        type: button.type,
        className: button.className,
        zIndex: button.style.zIndex,
        text: button.textContent,
      },
      appends,
    };
  });
  assert.deepEqual(structure, {
    children: 3,
    fileInput: {type: 'file', id: 'photo', 'data-tolvane-camera-ready': 'true'},
    cameraInput: {
      // Desktop engines do not reflect `capture` into an attribute; the property is what is set.
      attributes: {
        type: 'file',
        accept: 'image/*',
        tabindex: '-1',
        'aria-hidden': 'true',
        style: 'display: none;',
      },
      nodeName: 'INPUT',
      type: 'file',
      accept: 'image/*',
      capture: 'environment',
      tabIndex: -1,
      display: 'none',
    },
    button: {
      attributes: {
        type: 'button',
        class: 'btn btn-outline-secondary btn-sm position-absolute bottom-0 end-0 m-2',
        style: 'z-index: 3;',
      },
      nodeName: 'BUTTON',
      type: 'button',
      className: 'btn btn-outline-secondary btn-sm position-absolute bottom-0 end-0 m-2',
      zIndex: '3',
      text: 'Foto aufnehmen',
    },
    appends: [['photo-upload-area', 'INPUT', 'BUTTON']],
  });
});

describe('a photo taken through the camera button', () => {
  test('is appended to the page input\'s files and re-encoded; the camera input is emptied',
       async () => {
         const page = await browser.open(
             '<form><div id="photo-upload-area"><input type="file" id="photo"></div></form>');
         await pickAndWait(page, '#photo', await browser.fixture('small.png', greyPng(20, 10)));
         await takePhoto(page, 0, await browser.fixture('camera.png', greyPng(4032, 3024)));
         await page.evaluate(() => kit.waitFor('change', 'photo', 2));
         const files = await page.evaluate(() => kit.describe('#photo'));
         assert.deepEqual(files.map((file) => [file.name, file.type, file.width, file.height]), [
           ['small.png', 'image/png', 20, 10],
           ['camera.jpg', 'image/jpeg', 2000, 1500],
         ]);
         // The camera input's own change is the engine's, never held, and goes on to the page
         // by then without files.
         const cameraChanges = await events(page, 'change', 'input');
         assert.deepEqual(cameraChanges.map((event) => [event.trusted, event.files.length]),
                          [[true, 0]]);
         assert.deepEqual(await events(page, 'mark', 'input'), []);
         assert.equal(await page.evaluate(
                          () => document.querySelector('input[aria-hidden]').files.length), 0);

         // A camera change without a file changes nothing.
         await page.evaluate(() => document.querySelector('input[aria-hidden]').dispatchEvent(
                                 new Event('change', {bubbles: true})));
         await settle(page);
         assert.equal((await events(page, 'change', 'photo')).length, 2);
         assert.equal((await page.evaluate(() => kit.describe('#photo'))).length, 2);
       });

  test('of two inputs in one area goes to the input that the button belongs to', async () => {
    const page = await browser.open(
        '<div id="docs-upload-area"><input type="file" id="front"><input type="file" id="back"></div>');
    const order = await page.evaluate(
        () => [...document.querySelector('#docs-upload-area').children].map(
            (child) => child.id || child.nodeName));
    assert.deepEqual(order, ['front', 'back', 'INPUT', 'BUTTON', 'INPUT', 'BUTTON']);
    await takePhoto(page, 1, await browser.fixture('back.png', greyPng(2001, 10)));
    await page.evaluate(() => kit.waitFor('change', 'back'));
    assert.deepEqual(await page.evaluate(() => kit.events('change').map((event) => event.target)),
                     ['input', 'back']);
  });
});

describe('which inputs get a camera button', () => {
  const pages = [
    {
      title: 'an input inside an upload area, at any depth',
      body: '<section id="main-upload-area"><div><input type="file" id="photo"></div></section>',
      expected: {buttons: ['main-upload-area'], marked: ['photo']},
    },
    {
      title: 'an input whose own id ends in "upload-area" holds its camera input and button',
      body: '<input type="file" id="photo-upload-area">',
      expected: {buttons: ['photo-upload-area'], marked: ['photo-upload-area']},
    },
    {
      title: 'no input outside every upload area, and no mark',
      body: '<div id="uploads"><input type="file" id="photo"></div>',
      expected: {buttons: [], marked: []},
    },
    {
      title: 'not the input "loss-camera-photo"',
      body: '<div id="a-upload-area"><input type="file" id="loss-camera-photo"></div>',
      expected: {buttons: [], marked: []},
    },
    {
      title: 'none while the page has its own "loss-camera-button"',
      body: '<div id="a-upload-area"><input type="file" id="photo"></div>' +
          '<span><button id="loss-camera-button">Kamera</button></span>',
      expected: {buttons: [], marked: []},
    },
    {
      title: 'no other input type',
      body: '<div id="a-upload-area"><input type="text" id="name"></div>',
      expected: {buttons: [], marked: []},
    },
  ];
  for (const row of pages) {
    test(row.title, async () => {
      const page = await browser.open(row.body);
      assert.deepEqual(await cameraState(page), row.expected);
    });
  }

  test('pictures of "loss-camera-photo" are still re-encoded', async () => {
    const page = await browser.open(
        '<div id="a-upload-area"><input type="file" id="loss-camera-photo"></div>');
    const [file] =
        await pickAndWait(page, '#loss-camera-photo', await browser.fixture('p.png', greyPng(2001, 10)));
    assert.equal(file.name, 'p.jpg');
  });
});

describe('elements that the page adds later', () => {
  // Each step runs in the page; the observer's callback has run before the next evaluation.
  const add = (page, html, parent = 'body') => page.evaluate(([markup, selector]) => {
    document.querySelector(selector).insertAdjacentHTML('beforeend', markup);
  }, [html, parent]);

  test('an added element is searched, an added input itself is not', async () => {
    const page = await browser.open('<div id="empty-upload-area"></div>');
    await add(page, '<input type="file" id="direct">', '#empty-upload-area');
    await add(page, '<div id="new-upload-area"><input type="file" id="nested"></div>');
    await add(page, '<div><p id="deep-upload-area"><input type="file" id="deeper"></p></div>');
    assert.deepEqual(await cameraState(page),
                     {buttons: ['new-upload-area', 'deep-upload-area'], marked: ['nested', 'deeper']});
  });

  test('attribute changes start no search', async () => {
    const page = await browser.open(
        '<div id="a-upload-area"><input type="text" id="kind"></div>' +
        '<div id="plain"><input type="file" id="later"></div>');
    await page.evaluate(() => {
      document.querySelector('#kind').type = 'file';
      document.querySelector('#plain').id = 'plain-upload-area';
    });
    // An addition after the attribute changes shows that the observer has had its turn.
    await add(page, '<div id="new-upload-area"><input type="file" id="sentinel"></div>');
    assert.deepEqual(await cameraState(page), {buttons: ['new-upload-area'], marked: ['sentinel']});
  });

  test('"loss-camera-button": none while it is there, none later for what came meanwhile', async () => {
    const page = await browser.open('<div id="first-upload-area"><input type="file" id="first"></div>');
    await add(page, '<button id="loss-camera-button">Kamera</button>');
    await add(page, '<div id="second-upload-area"><input type="file" id="second"></div>');
    await page.evaluate(() => document.querySelector('#loss-camera-button').remove());
    await add(page, '<div id="third-upload-area"><input type="file" id="third"></div>');
    assert.deepEqual(await cameraState(page), {
      buttons: ['first-upload-area', 'third-upload-area'],
      marked: ['first', 'third'],
    });
  });

  test('a moved area gets a second button, whose photo reaches the page input', async () => {
    const page = await browser.open(
        '<div id="left"><div id="photo-upload-area"><input type="file" id="photo"></div></div>' +
        '<div id="right"></div>');
    await page.evaluate(
        () => document.querySelector('#right').append(document.querySelector('#photo-upload-area')));
    assert.deepEqual(await cameraState(page),
                     {buttons: ['photo-upload-area', 'photo-upload-area'], marked: ['photo', '']});
    await takePhoto(page, 1, await browser.fixture('camera.png', greyPng(2001, 10)));
    await page.evaluate(() => kit.waitFor('change', 'photo'));
    const files = await page.evaluate(() => kit.describe('#photo'));
    assert.deepEqual(files.map((file) => file.name), ['camera.jpg']);
  });
});
