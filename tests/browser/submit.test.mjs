import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import {useBrowser} from './harness.mjs';
import {greyPng} from './images.mjs';
import {events, settle} from './pick.mjs';

const browser = useBrowser();

const form = `
  <form id="form" method="post" enctype="multipart/form-data" action="/upload">
    <input type="file" id="photo" name="photo">
    <input type="file" id="scan" name="scan">
    <button id="save" name="action" value="save">Speichern</button>
    <button id="send" name="action" value="send">Senden</button>
  </form>
  <input type="file" id="outside">`;

const large = (name, grey) => browser.fixture(name, greyPng(2001, 10, grey));

// Opens the form with decoding held, so each test decides when conversions end.
async function openHeld({cancelSubmits = true} = {}) {
  const page = await browser.open(form, {
    beforeInstall: () => {
      kit.holdDecoding();
      kit.trackEncodes();
    },
  });
  // The page's own listener cancels submits, so that tests can watch several without navigating.
  if (cancelSubmits) await page.evaluate(() => kit.cancelSubmits());
  return page;
}

const submits = async (page) =>
    (await events(page, 'submit', 'form')).map((event) => event.submitter);

// The order in which the page saw changes and submits.
const sequence = async (page) =>
    (await page.evaluate(() => kit.log))
        .filter((entry) => entry.type === 'change' || entry.type === 'submit')
        .map((entry) => entry.type === 'change' ?
                 `change ${entry.target} ${entry.files.map((file) => file.name).join()}` :
                 `submit ${entry.submitter}`);

describe('a submit while no conversion of the form is pending', () => {
  test('passes untouched, also while an input outside the form converts', async () => {
    const page = await openHeld();
    await page.setInputFiles('#outside', await large('large.png'));
    await page.evaluate(() => kit.waitForHeldDecodes(1));
    await page.click('#save');
    const [submit] = await events(page, 'submit', 'form');
    assert.deepEqual([submit.trusted, submit.submitter], [true, 'save']);
  });
});

describe('a submit during a conversion', () => {
  test('is cancelled and the form posted once afterwards, with the converted file and the same submitter',
       async () => {
         const page = await openHeld({cancelSubmits: false});
         await page.setInputFiles('#photo', await large('large.png'));
         await page.evaluate(() => kit.waitForHeldDecodes(1));
         await page.click('#send');
         await settle(page);
         assert.deepEqual(await submits(page), []);
         assert.equal(browser.uploads.length, 0);

         const navigation = page.waitForURL('**/upload');
         await page.evaluate(() => kit.release('large.png'));
         await navigation;
         assert.equal(browser.uploads.length, 1);
         const body = browser.uploads[0].body.toString('latin1');
         assert.match(body, /name="photo"; filename="large\.jpg"\r\nContent-Type: image\/jpeg\r\n/);
         assert.match(body, /name="action"\r\n\r\nsend\r\n/);
         assert.doesNotMatch(body, /save/);
       });

  const triggers = [
    {title: 'a click on a submit button', submit: (page) => page.click('#send'), submitter: 'send'},
    {
      title: 'requestSubmit without a submitter',
      submit: (page) => page.evaluate(() => document.querySelector('#form').requestSubmit()),
      submitter: null,
    },
  ];
  for (const trigger of triggers) {
    test(`${trigger.title}: the page sees one submit, after the change, with the same submitter`,
         async () => {
           const page = await openHeld();
           await page.setInputFiles('#photo', await large('large.png'));
           await page.evaluate(() => kit.waitForHeldDecodes(1));
           await trigger.submit(page);
           await page.evaluate(() => kit.release('large.png'));
           await page.evaluate(() => kit.waitFor('submit', 'form'));
           await settle(page);
           assert.deepEqual(await sequence(page),
                            ['change photo large.jpg', `submit ${trigger.submitter}`]);
         });
  }

  test('two submits held during one wait are requested again in their order', async () => {
    const page = await openHeld();
    await page.setInputFiles('#photo', await large('large.png'));
    await page.evaluate(() => kit.waitForHeldDecodes(1));
    await page.click('#save');
    await page.click('#send');
    await page.evaluate(() => kit.release('large.png'));
    await page.evaluate(() => kit.waitFor('submit', 'form', 2));
    await settle(page);
    assert.deepEqual(await submits(page), ['save', 'send']);
  });

  test('waits until the conversions of all the form\'s inputs have ended', async () => {
    const page = await openHeld();
    await page.setInputFiles('#photo', await large('photo.png'));
    await page.setInputFiles('#scan', await large('scan.png'));
    await page.evaluate(() => kit.waitForHeldDecodes(2));
    await page.click('#save');
    await page.evaluate(() => kit.release('photo.png'));
    await page.evaluate(() => kit.waitFor('change', 'photo'));
    await settle(page);
    assert.deepEqual(await submits(page), []);
    await page.evaluate(() => kit.release('scan.png'));
    await page.evaluate(() => kit.waitFor('submit', 'form'));
    assert.deepEqual(await sequence(page),
                     ['change photo photo.jpg', 'change scan scan.jpg', 'submit save']);
  });

  test('waits for a newer selection of the same input that started after it', async () => {
    const page = await openHeld();
    await page.setInputFiles('#photo', await large('first.png', 40));
    await page.evaluate(() => kit.waitForHeldDecodes(1));
    await page.click('#save');
    await page.setInputFiles('#photo', await large('second.png', 200));
    await page.evaluate(() => kit.waitForHeldDecodes(2));
    await page.evaluate(() => kit.release('first.png'));
    await page.evaluate(() => kit.until(() => kit.encodes >= 1));
    await settle(page);
    assert.deepEqual(await submits(page), []);
    await page.evaluate(() => kit.release('second.png'));
    await page.evaluate(() => kit.waitFor('submit', 'form'));
    await settle(page);
    assert.deepEqual(await sequence(page), ['change photo second.jpg', 'submit save']);
  });
});
