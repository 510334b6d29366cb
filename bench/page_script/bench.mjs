// Time from the pick to the converted file, for the page script and for two client-side
// compression libraries, on the same photo-like JPEGs in one Chromium run, interleaved; then the
// renderer's peak memory for one change of ten 12 MP photos through the page script.
//
//   node bench/page_script/bench.mjs [rounds]
import {mkdir, mkdtemp, readFile, readdir, rm, writeFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {launchChromium} from '../../tests/browser/chromium.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const resultLimitMs = Number(process.env.BENCH_LIMIT_MS ?? 120000);
const rounds = Number(process.argv[2] ?? 7);
if (!Number.isInteger(rounds) || rounds < 1) throw new Error('rounds must be a positive integer');

const photos = [
  {label: '12 MP', width: 4032, height: 3024},
  {label: '24 MP', width: 6000, height: 4000},
];

const libraries = {
  '/compressor.js': 'node_modules/compressorjs/dist/compressor.min.js',
  '/image-compression.js': 'node_modules/browser-image-compression/dist/browser-image-compression.js',
};

// Each contestant's page records, per pick, the engine's "input" event (the pick) and the moment
// the converted file is in hand.
const measuring = `
  <script>
    window.results = [];
    window.started = null;
    document.addEventListener('input', (event) => { started = event.timeStamp; }, true);
    const waiting = [];
    const record = (result) => {
      results.push(result);
      for (const waiter of waiting.splice(0)) waiter();
    };
    window.finish = (file) => record({ms: performance.now() - started, size: file.size, type: file.type});
    window.fail = (error) => record({error: String(error)});
    window.waitForResults = async (count) => {
      while (results.length < count) await new Promise((resolve) => waiting.push(resolve));
    };
  </script>`;

const pages = {
  '/ours': `<!doctype html>${measuring}
    <input type="file" id="photo" multiple>
    <script>
      document.addEventListener('change', (event) => {
        // The page script's own change event carries the converted files.
        if (!event.isTrusted) for (const file of event.target.files) finish(file);
      });
    </script>`,
  '/compressorjs': `<!doctype html>${measuring}<script src="/compressor.js"></script>
    <input type="file" id="photo">
    <script>
      document.querySelector('#photo').addEventListener('change', (event) => {
        new Compressor(event.target.files[0], {
          maxWidth: 2000, maxHeight: 2000, quality: 0.78, mimeType: 'image/jpeg',
          convertSize: Infinity, retainExif: false, checkOrientation: false, strict: false,
          success: finish, error: fail,
        });
      });
    </script>`,
  '/browser-image-compression': `<!doctype html>${measuring}<script src="/image-compression.js"></script>
    <input type="file" id="photo">
    <script>
      document.querySelector('#photo').addEventListener('change', (event) => {
        imageCompression(event.target.files[0], {
          maxWidthOrHeight: 2000, initialQuality: 0.78, fileType: 'image/jpeg', useWebWorker: false,
        }).then(finish, fail);
      });
    </script>`,
};

async function serve() {
  const server = createServer(async (request, response) => {
    const pathname = new URL(request.url, 'http://127.0.0.1').pathname;
    if (libraries[pathname]) {
      response.writeHead(200, {'content-type': 'text/javascript'});
      response.end(await readFile(path.join(repoRoot, libraries[pathname])));
    } else if (pages[pathname] !== undefined || pathname === '/blank') {
      response.writeHead(200, {'content-type': 'text/html; charset=utf-8'});
      response.end(pages[pathname] ?? '<!doctype html>');
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

// A photo-like JPEG: smooth colour gradients, shapes and sensor-like noise, encoded by the engine.
async function makePhoto(page, width, height, seed) {
  const base64 = await page.evaluate(async ([w, h, s]) => {
    const canvas = new OffscreenCanvas(w, h);
    const context = canvas.getContext('2d');
    const gradient = context.createLinearGradient(0, 0, w, h);
    gradient.addColorStop(0, `hsl(${s * 47 % 360} 60% 70%)`);
    gradient.addColorStop(1, `hsl(${(s * 47 + 140) % 360} 50% 30%)`);
    context.fillStyle = gradient;
    context.fillRect(0, 0, w, h);
    let state = s * 7919 + 1;
    const random = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
    for (let i = 0; i < 60; ++i) {
      context.fillStyle = `hsla(${random() * 360} 55% ${30 + random() * 50}% / 0.6)`;
      context.beginPath();
      context.ellipse(random() * w, random() * h, random() * w / 5, random() * h / 5, random() * 3,
                      0, Math.PI * 2);
      context.fill();
    }
    const image = context.getImageData(0, 0, w, h);
    for (let i = 0; i < image.data.length; i += 4) {
      const noise = (random() - 0.5) * 24;
      image.data[i] += noise;
      image.data[i + 1] += noise;
      image.data[i + 2] += noise;
    }
    context.putImageData(image, 0, 0);
    const blob = await canvas.convertToBlob({type: 'image/jpeg', quality: 0.92});
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }, [width, height, seed]);
  return Buffer.from(base64, 'base64');
}

async function pickAndMeasure(page, picked) {
  const files = [picked].flat();
  const before = await page.evaluate(() => results.length);
  await page.bringToFront();
  await page.setInputFiles('#photo', files);
  const outcome = await Promise.race([
    page.evaluate((count) => waitForResults(count), before + files.length).then(() => 'done'),
    new Promise((resolve) => setTimeout(resolve, resultLimitMs, 'late')),
  ]);
  if (outcome === 'late') {
    const state = await page.evaluate(() => ({
      results,
      started,
      files: [...document.querySelector('#photo').files].map((file) => [file.name, file.size]),
      mark: document.querySelector('#photo').dataset.tolvaneCompressing ?? null,
    }));
    throw new Error(`no result within ${resultLimitMs} ms: ${JSON.stringify(state)}`);
  }
  return page.evaluate((from) => results.slice(from), before);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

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
    }
  }
  if (pids.length === 0) throw new Error(`no renderer of the browser with profile ${profileDir}`);
  return pids;
}

const statusKb = async (pid, field) =>
    Number(new RegExp(`${field}:\\s+(\\d+) kB`).exec(await readFile(`/proc/${pid}/status`, 'utf8'))[1]);

async function main() {
  const workDir = await mkdtemp(path.join(tmpdir(), 'tolvane-bench-'));
  const profileDir = path.join(workDir, 'profile');
  const {server, origin} = await serve();
  const context = await launchChromium(profileDir);
  try {
    const script = await readFile(path.join(repoRoot, 'src/page/upload_enhancement.js'), 'utf8');
    const maker = await context.newPage();
    await maker.goto(`${origin}/blank`);
    for (const [index, photo] of photos.entries()) {
      photo.bytes = await makePhoto(maker, photo.width, photo.height, index + 1);
      photo.path = path.join(workDir, `photo-${photo.label.replace(' ', '')}.jpg`);
      await writeFile(photo.path, photo.bytes);
    }
    await maker.close();

    const contestants = {};
    for (const name of ['ours', 'compressorjs', 'browser-image-compression']) {
      const page = await context.newPage();
      page.on('crash', () => console.error(`the renderer of ${name} crashed`));
      page.on('pageerror', (error) => console.error(`${name}: ${error}`));
      await page.goto(`${origin}/${name}`);
      if (name === 'ours') await page.evaluate(script);
      contestants[name] = {page, runs: Object.fromEntries(photos.map((p) => [p.label, []]))};
    }
    const names = Object.keys(contestants);

    // Round r starts with contestant r mod 3, so no one always goes first or last.
    for (let round = 0; round <= rounds; ++round) {
      for (const photo of photos) {
        for (let i = 0; i < names.length; ++i) {
          const name = names[(round + i) % names.length];
          if (process.env.BENCH_TRACE) console.error(`round ${round} ${photo.label} ${name}`);
          const [result] = await pickAndMeasure(contestants[name].page, photo.path);
          if (result.error) throw new Error(`${name}: ${result.error}`);
          // Round 0 warms up the decoders and the JIT and is not counted.
          if (round > 0) contestants[name].runs[photo.label].push(result);
        }
      }
    }

    console.log(`pick to converted file, median of ${rounds} interleaved rounds (Chromium ${
        context.browser()?.version() ?? ''})`);
    for (const photo of photos) {
      console.log(`\n${photo.label} (${photo.width} x ${photo.height}, ${
          (photo.bytes.length / 1e6).toFixed(2)} MB JPEG)`);
      const medians = {};
      for (const name of names) {
        const runs = contestants[name].runs[photo.label];
        medians[name] = median(runs.map((run) => run.ms));
        console.log(`  ${name.padEnd(26)} ${medians[name].toFixed(1).padStart(8)} ms   output ${
            (runs[0].size / 1e3).toFixed(0)} kB ${runs[0].type}`);
      }
      const fastestPeer = Math.min(medians.compressorjs, medians['browser-image-compression']);
      console.log(`  ratio ours / compressorjs ${(medians.ours / medians.compressorjs).toFixed(2)}, ` +
                  `ours / browser-image-compression ${
                      (medians.ours / medians['browser-image-compression']).toFixed(2)}, ` +
                  `ours / fastest peer ${(medians.ours / fastestPeer).toFixed(2)}`);
    }

    // Peak memory: ten 12 MP photos in one change; the peak of every renderer is reset first, so
    // VmHWM covers this change alone.
    const tenDir = path.join(workDir, 'ten');
    await mkdir(tenDir);
    const ten = [];
    for (let i = 0; i < 10; ++i) {
      ten.push(path.join(tenDir, `photo-${i}.jpg`));
      await writeFile(ten.at(-1), photos[0].bytes);
    }
    // A fresh tab, opened before the others close: the browser ends with its last tab.
    const page = await context.newPage();
    await page.goto(`${origin}/ours`);
    await page.evaluate(script);
    for (const contestant of Object.values(contestants)) await contestant.page.close();
    const pids = await rendererPids(profileDir);
    const baseline = Object.fromEntries(
        await Promise.all(pids.map(async (pid) => [pid, await statusKb(pid, 'VmRSS')])));
    for (const pid of pids) await writeFile(`/proc/${pid}/clear_refs`, '5');
    const results = await pickAndMeasure(page, ten);
    const peaks = await Promise.all(pids.map(async (pid) => ({
      pid,
      before: baseline[pid],
      peak: await statusKb(pid, 'VmHWM'),
    })));
    const busiest = peaks.reduce((a, b) => (b.peak - b.before > a.peak - a.before ? b : a));
    console.log(`\nten 12 MP photos in one change: ${results.length} files converted in ${
        Math.max(...results.map((r) => r.ms)).toFixed(0)} ms; renderer ${busiest.pid} peak RSS ${
        (busiest.peak / 1024).toFixed(0)} MB (${(busiest.before / 1024).toFixed(0)} MB before, +${
        ((busiest.peak - busiest.before) / 1024).toFixed(0)} MB)`);
  } finally {
    await context.close();
    server.close();
    await rm(workDir, {recursive: true, force: true});
  }
}

await main();
