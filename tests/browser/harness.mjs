// One Chromium per suite, a loopback server for the test pages, and the page script evaluated
// into each page after it has loaded, as the program does.
import {after, before} from 'node:test';
import {mkdir, mkdtemp, readFile, rm, utimes, writeFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium} from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');
export const scriptPath = path.join(repoRoot, 'src/page/upload_enhancement.js');

// Serves registered pages, the page kit, and records form posts.
async function startServer(kitText) {
  const pages = new Map();
  const uploads = [];
  const server = createServer((request, response) => {
    const chunks = [];
    request.on('data', (data) => chunks.push(data));
    request.on('end', () => {
      const url = new URL(request.url, 'http://127.0.0.1');
      if (url.pathname === '/kit.js') {
        response.writeHead(200, {'content-type': 'text/javascript'});
        response.end(kitText);
      } else if (url.pathname === '/upload' && request.method === 'POST') {
        uploads.push({
          contentType: request.headers['content-type'],
          body: Buffer.concat(chunks),
        });
        response.writeHead(200, {'content-type': 'text/html'});
        response.end('<!doctype html><title>received</title>');
      } else if (pages.has(url.pathname)) {
        response.writeHead(200, {'content-type': 'text/html; charset=utf-8'});
        response.end(pages.get(url.pathname));
      } else {
        response.writeHead(404);
        response.end();
      }
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    uploads,
    register(html) {
      const pathname = `/page/${pages.size}`;
      pages.set(pathname, html);
      return origin + pathname;
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Sets up the browser, the server and a fixture folder for the calling suite file.
export function useBrowser() {
  const env = {};
  let fixtureCount = 0;
  before(async () => {
    env.workDir = await mkdtemp(path.join(tmpdir(), 'tolvane-browser-'));
    env.script = await readFile(scriptPath, 'utf8');
    env.server = await startServer(await readFile(path.join(here, 'page_kit.js'), 'utf8'));
    env.context = await launchChromium(path.join(env.workDir, 'profile'));
  });
  after(async () => {
    await env.context?.close();
    await env.server?.close();
    await rm(env.workDir, {recursive: true, force: true});
  });

  return {
    get uploads() {
      return env.server.uploads;
    },
    // Writes a fixture file that the engine's file chooser can pick; returns its path. Each file
    // gets a folder of its own, so that tests can reuse names.
    async fixture(name, bytes, {lastModified} = {}) {
      const folder = path.join(env.workDir, `fixture-${++fixtureCount}`);
      await mkdir(folder);
      const file = path.join(folder, name);
      await writeFile(file, bytes);
      if (lastModified !== undefined) {
        const when = new Date(lastModified);
        await utimes(file, when, when);
      }
      return file;
    },
    // Opens `body` in a new tab; `beforeInstall` runs in the page before the script is evaluated.
    async open(body, {beforeInstall, install = true} = {}) {
      const page = await env.context.newPage();
      const url = env.server.register(
          `<!doctype html><meta charset="utf-8"><script src="/kit.js"></script><body>${body}</body>`);
      await page.goto(url);
      if (beforeInstall) await page.evaluate(beforeInstall);
      if (install) await page.evaluate(env.script);
      return page;
    },
    install: (page) => page.evaluate(env.script),
  };
}
