// The pages of the page script benchmark and the loopback server that serves them and takes their
// results. Every contender is a document of its own (the page script converts the files of every
// file input of its document, so it cannot share one with the libraries), and the three sit as
// frames side by side in one page: one tab, in front the whole time, in every engine. A contender
// reports to the server when it has loaded and, for each pick, the time from the pick to the
// converted file and that file itself, so the same page works in an engine without a devtools
// protocol.
import {EventEmitter, once} from 'node:events';
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';

import {imageDimensions} from '../../tests/webapp/image_dimensions.mjs';

export const contenders = ['ours', 'compressorjs', 'browser-image-compression'];

// Where each contender's frame sits in the bench page, in CSS pixels from the view's top left; its
// whole area is a label of its file input, so a click anywhere in it opens the file chooser.
const frame = {
  width: 400,
  height: 300
};
export const pickPoint = (name) => ({
  x: contenders.indexOf(name) * frame.width + frame.width / 2,
  y: frame.height / 2,
});

const scripts = {
  '/compressor.js': 'node_modules/compressorjs/dist/compressor.min.js',
  '/image-compression.js':
      'node_modules/browser-image-compression/dist/browser-image-compression.js',
  '/upload_enhancement.js': 'src/page/upload_enhancement.js',
};

// Each contender names the longer edge it resizes to; the bench checks the files it gets back.
export const longerEdge = 2000;

// The clock starts in the engine's "input" event of the pick and stops when the converted file is
// in hand; the file is sent afterwards, outside the measured time.
const measuring = (name) => `
  <style>
    body { margin: 0; }
    label { position: fixed; inset: 0; z-index: 1; }
  </style>
  <script>
    const contender = ${JSON.stringify(name)};
    const report = (kind, query, body) =>
        fetch('/' + kind + '?' + new URLSearchParams({contender, ...query}), {method: 'POST', body});
    let started = null;
    document.addEventListener('input', () => { started = performance.now(); }, true);
    window.finish = (file) => {
      const ms = performance.now() - started;
      report('result', {ms, type: file.type}, file);
    };
    window.fail = (error) => report('result', {error: String(error)}, '');
    addEventListener('error', (event) => fail(event.message));
    addEventListener('unhandledrejection', (event) => fail(event.reason));
    addEventListener('load', () => report('ready', {}, ''));
  </script>
  <input type="file" id="photo"${name === 'ours' ? ' multiple' : ''}>
  <label for="photo"></label>`;

const contenderPages = {
  'ours': `<!doctype html>${measuring('ours')}<script src="/upload_enhancement.js"></script>
    <script>
      document.addEventListener('change', (event) => {
        // The page script's own change event carries the converted files.
        if (!event.isTrusted) for (const file of event.target.files) finish(file);
      });
    </script>`,
  'compressorjs': `<!doctype html>${measuring('compressorjs')}<script src="/compressor.js"></script>
    <script>
      document.querySelector('#photo').addEventListener('change', (event) => {
        new Compressor(event.target.files[0], {
          maxWidth: ${longerEdge}, maxHeight: ${longerEdge}, quality: 0.78, mimeType: 'image/jpeg',
          convertSize: Infinity, retainExif: false, checkOrientation: false, strict: false,
          success: finish, error: fail,
        });
      });
    </script>`,
  'browser-image-compression': `<!doctype html>${measuring('browser-image-compression')}
    <script src="/image-compression.js"></script>
    <script>
      document.querySelector('#photo').addEventListener('change', (event) => {
        imageCompression(event.target.files[0], {
          maxWidthOrHeight: ${longerEdge}, initialQuality: 0.78, fileType: 'image/jpeg',
          useWebWorker: false,
        }).then(finish, fail);
      });
    </script>`,
};

const frames = contenders.map(
    (name, index) =>
        `<iframe name="${name}" src="/contender/${name}" style="left: ${index * frame.width}px">` +
        '</iframe>');
const documents = {
  '/bench': `<!doctype html>
    <style>
      body { margin: 0; }
      iframe { position: absolute; top: 0; width: ${frame.width}px; height: ${frame.height}px; }
      iframe { border: 0; }
    </style>
    ${frames.join('\n')}`,
  '/blank': '<!doctype html>',
  ...Object.fromEntries(
      Object.entries(contenderPages).map(([name, page]) => [`/contender/${name}`, page])),
};

async function readBody(request) {
  const chunks = [];
  for await (const chunk of request) chunks.push(chunk);
  return Buffer.concat(chunks);
}

/**
 * Serves the documents above and the scripts they load on 127.0.0.1, and collects what the
 * contenders report.
 */
export async function startBenchServer(repoRoot) {
  const events = new EventEmitter();
  const ready = new Map(contenders.map((name) => [name, 0]));
  const results = new Map(contenders.map((name) => [name, []]));
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      const name = url.searchParams.get('contender');
      if (request.method === 'POST' && results.has(name)) {
        const body = await readBody(request);
        if (url.pathname === '/ready') {
          ready.set(name, ready.get(name) + 1);
        } else if (url.pathname === '/result') {
          const error = url.searchParams.get('error');
          results.get(name).push(error !== null ? {error} : {
            ms: Number(url.searchParams.get('ms')),
            type: url.searchParams.get('type'),
            size: body.length,
            dimensions: imageDimensions(body),
          });
        }
        events.emit('report');
        response.writeHead(204);
        response.end();
      } else if (scripts[url.pathname]) {
        response.writeHead(200, {'content-type': 'text/javascript; charset=utf-8'});
        response.end(await readFile(path.join(repoRoot, scripts[url.pathname])));
      } else if (documents[url.pathname] !== undefined) {
        response.writeHead(200, {'content-type': 'text/html; charset=utf-8'});
        response.end(documents[url.pathname]);
      } else {
        response.writeHead(404);
        response.end();
      }
    } catch (error) {
      response.writeHead(500);
      response.end(String(error));
    }
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');

  // Resolves once `done()` holds, checked after each report; rejects after `timeoutMs`.
  const until = (done, timeoutMs, what) => new Promise((resolve, reject) => {
    const settle = (error) => {
      clearTimeout(timer);
      events.off('report', check);
      if (error)
        reject(error);
      else
        resolve();
    };
    const check = () => {
      if (done()) settle();
    };
    const timer = setTimeout(
        () => settle(new Error(`timed out after ${timeoutMs} ms waiting for ${what}`)), timeoutMs);
    events.on('report', check);
    check();
  });

  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    /** A mark of how far the reports have come, for the waits below. */
    mark: () =>
        ({ready: new Map(ready), results: new Map([...results].map(([n, r]) => [n, r.length]))}),
    /** Waits until each of `names` has loaded once more since `mark`. */
    waitForReady: (mark, names, timeoutMs) => until(
        () => names.every((name) => ready.get(name) > mark.ready.get(name)), timeoutMs,
        `${names.join(', ')} to load`),
    /** The `count` results that `name` reports after `mark`, once they are all in. */
    async waitForResults(mark, name, count, timeoutMs) {
      const from = mark.results.get(name);
      await until(
          () => results.get(name).length >= from + count, timeoutMs,
          `${count} converted file(s) from ${name}`);
      return results.get(name).slice(from, from + count);
    },
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
