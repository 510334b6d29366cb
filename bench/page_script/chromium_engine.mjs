// Debian's Chromium as the page script benchmark drives it: one tab on a fresh profile, picks made
// through the devtools protocol (the engine dispatches the pick's input and change events).
import {readdir, readFile} from 'node:fs/promises';

import {launchChromium} from '../../tests/browser/chromium.mjs';

// The page renderers of the browser whose profile is `profileDir`, found through /proc.
async function rendererPids(profileDir) {
  const pids = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // Chromium rewrites its command line into one string, so it is searched as text.
      const cmdline = await readFile(`/proc/${entry}/cmdline`, 'utf8');
      if (cmdline.includes('--type=renderer') && !cmdline.includes('--top-chrome-webui') &&
          cmdline.includes(`--user-data-dir=${profileDir} `)) {
        pids.push(Number(entry));
      }
    } catch {
      // ended in between
    }
  }
  return pids;
}

/** Opens `address` in a new Chromium whose profile goes to `profileDir`. */
export async function openChromium(profileDir, address) {
  const context = await launchChromium(profileDir);
  try {
    const page = context.pages()[0] ?? await context.newPage();
    page.on('crash', () => console.error('the Chromium renderer crashed'));
    await page.goto(address);
    return {
      version: `Chromium ${context.browser()?.version() ?? ''}`.trim(),
      /** Picks `files` in the file input of contender `name` (its frame, or the page itself). */
      async pick(name, files) {
        const frame =
            page.frames().find((candidate) => candidate.name() === name) ?? page.mainFrame();
        await frame.setInputFiles('#photo', files);
      },
      rendererPids: () => rendererPids(profileDir),
      close: () => context.close(),
    };
  } catch (error) {
    await context.close();
    throw error;
  }
}
