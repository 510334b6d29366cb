// Picking files as a user does and reading back what the page ends up with.
import {createHash} from 'node:crypto';

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

export const jpegHead = [0xff, 0xd8, 0xff];

// Picks `files` (paths, or payloads the page builds itself) and waits until the page has seen one
// more change event at the input; returns the files the input then holds.
export async function pickAndWait(page, selector, files) {
  const id = selector.replace(/^#/, '');
  const seen = await page.evaluate((target) => kit.events('change', target).length, id);
  await page.setInputFiles(selector, files);
  await page.evaluate(([target, count]) => kit.waitFor('change', target, count), [id, seen + 1]);
  return page.evaluate((query) => kit.describe(query), selector);
}

export const events = (page, type, target) =>
    page.evaluate(([t, id]) => kit.events(t, id), [type, target]);

// Lets every task the page has queued so far run, so that late events would have arrived.
export const settle = (page) =>
    page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
