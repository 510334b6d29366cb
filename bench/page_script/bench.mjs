// Time from the pick to the converted file, for the page script and for two client-side
// compression libraries, in Debian's Chromium and in WebKitGTK (the engine the program runs), on
// the same photo-like JPEGs, in interleaved rounds; every contender writes a JPEG of the same
// pixel size, which the bench checks, and their byte sizes are listed. Then each engine's page
// process peak for one change of ten 12 MP photos through the page script, in a fresh engine.
//
//   npm run bench:page-script [-- rounds]      (node bench/page_script/bench.mjs [rounds])
import {mkdir, mkdtemp, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launchChromium} from '../../tests/browser/chromium.mjs';
import {startXvfb} from '../../tests/support/xvfb.mjs';

import {contenders, longerEdge, startBenchServer} from './bench_pages.mjs';
import {openChromium} from './chromium_engine.mjs';
import {peakDuring} from './renderer_memory.mjs';
import {buildBareWindow, openWebKit} from './webkit_engine.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const resultLimitMs = Number(process.env.BENCH_LIMIT_MS ?? 120000);
const loadLimitMs = 60000;
const rounds = Number(process.argv[2] ?? 7);
if (!Number.isInteger(rounds) || rounds < 1) {
  console.error(`rounds must be a positive whole number, not ${process.argv[2]}`);
  process.exit(2);
}

const photos = [
  {label: '12 MP', width: 4032, height: 3024},
  {label: '24 MP', width: 6000, height: 4000},
];
const memoryPhotos = 10;  // of the first size

// The pixel size every contender must write for `photo`: its longer edge scaled to `longerEdge`.
function expectedSize({width, height}) {
  const scale = longerEdge / Math.max(width, height);
  return {width: Math.round(width * scale), height: Math.round(height * scale)};
}

// A photo-like JPEG: smooth colour gradients, shapes and sensor-like noise, encoded by Chromium.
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
      context.ellipse(
          random() * w, random() * h, random() * w / 5, random() * h / 5, random() * 3, 0,
          Math.PI * 2);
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

async function makePhotos(workDir, origin) {
  const context = await launchChromium(path.join(workDir, 'photo-maker'));
  try {
    const page = await context.newPage();
    await page.goto(`${origin}/blank`);
    for (const [index, photo] of photos.entries()) {
      photo.bytes = await makePhoto(page, photo.width, photo.height, index + 1);
      photo.path = path.join(workDir, `photo-${photo.label.replace(' ', '')}.jpg`);
      await writeFile(photo.path, photo.bytes);
    }
  } finally {
    await context.close();
  }
}

// The converted files of one pick, each checked to be a JPEG of the size every contender writes.
async function pickAndMeasure(server, engine, name, files, size) {
  const mark = server.mark();
  await engine.pick(name, files);
  const results = await server.waitForResults(mark, name, files.length, resultLimitMs);
  for (const result of results) {
    if (result.error) throw new Error(`${name} in ${engine.version}: ${result.error}`);
    const {dimensions} = result;
    if (result.type !== 'image/jpeg' || dimensions?.format !== 'jpeg' ||
        dimensions.width !== size.width || dimensions.height !== size.height) {
      throw new Error(`${name} in ${engine.version} wrote ${result.type} ${
          dimensions ? `${dimensions.width} x ${dimensions.height}` :
                       'of unknown size'}, not an ${size.width} x ${size.height} JPEG`);
    }
  }
  return results;
}

async function openReady(server, open, page, names) {
  const mark = server.mark();
  const engine = await open(page);
  try {
    await server.waitForReady(mark, names, loadLimitMs);
  } catch (error) {
    await engine.close();
    throw error;
  }
  return engine;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mib = (kib) => (kib / 1024).toFixed(0);

function printTimes(engines, times) {
  console.log(
      `\npick to converted file: median (min-max) of ${rounds} interleaved rounds after one ` +
      `warm-up; every output a JPEG of the same pixel size, longer edge ${longerEdge} px`);
  const header =
      ['engine', 'picture', 'contender', 'ms median (min-max)', 'output', 'bytes', 'ours / this'];
  const rows = [];
  for (const engine of engines) {
    for (const photo of photos) {
      const oursMedian =
          median(times.get(engine.name).get(photo.label).get('ours').map((r) => r.ms));
      for (const name of contenders) {
        const runs = times.get(engine.name).get(photo.label).get(name);
        const ms = runs.map((run) => run.ms);
        const sizes = runs.map((run) => run.size);
        const {width, height} = runs[0].dimensions;
        rows.push([
          engine.version,
          `${photo.label} (${(photo.bytes.length / 1e6).toFixed(1)} MB)`,
          name,
          `${median(ms).toFixed(0)} (${Math.min(...ms).toFixed(0)}-${Math.max(...ms).toFixed(0)})`,
          `${width} x ${height}`,
          Math.min(...sizes) === Math.max(...sizes) ? `${sizes[0]}` :
                                                      `${Math.min(...sizes)}-${Math.max(...sizes)}`,
          name === 'ours' ? '' : (oursMedian / median(ms)).toFixed(2),
        ]);
      }
    }
  }
  const widths = header.map(
      (title, column) => Math.max(title.length, ...rows.map((row) => row[column].length)));
  const pad = (cell, column) =>
      column >= 3 ? cell.padStart(widths[column]) : cell.padEnd(widths[column]);
  const line = (cells) => cells.map(pad).join('  ');
  console.log(line(header));
  for (const row of rows) console.log(line(row));
}

async function main() {
  const workDir = await mkdtemp(path.join(tmpdir(), 'tolvane-bench-'));
  const server = await startBenchServer(repoRoot);
  const xvfb = await startXvfb();
  const opened = [];
  try {
    const [bare] =
        await Promise.all([buildBareWindow(repoRoot, workDir), makePhotos(workDir, server.origin)]);
    let instance = 0;
    const fresh = async (kind) => {
      const folder = path.join(workDir, `${kind}-${++instance}`);
      await mkdir(folder);
      return folder;
    };
    const engines = [
      {name: 'chromium', open: async (page) => openChromium(await fresh('chromium'), page)},
      {
        name: 'webkitgtk',
        open: async (page) => {
          const root = await fresh('webkit');
          return openWebKit(
              bare, {display: xvfb.display, root, pickList: path.join(root, 'pick')}, page);
        },
      },
    ];

    // All three contenders of an engine in one page, both engines open; round r starts with
    // contender r mod 3 and alternates which engine goes first, so none always goes first or last.
    for (const engine of engines) {
      const running = await openReady(server, engine.open, `${server.origin}/bench`, contenders);
      opened.push(running);
      engine.version = running.version;
      engine.running = running;
    }
    const times = new Map(engines.map(
        (engine) =>
            [engine.name,
             new Map(photos.map(
                 (photo) => [photo.label, new Map(contenders.map((name) => [name, []]))]))]));
    for (let round = 0; round <= rounds; ++round) {
      for (const photo of photos) {
        for (const engine of round % 2 ? [...engines].reverse() : engines) {
          for (let i = 0; i < contenders.length; ++i) {
            const name = contenders[(round + i) % contenders.length];
            if (process.env.BENCH_TRACE)
              console.error(`round ${round} ${photo.label} ${engine.name} ${name}`);
            const [result] = await pickAndMeasure(
                server, engine.running, name, [photo.path], expectedSize(photo));
            // Round 0 warms up the decoders and the JIT and is not counted.
            if (round > 0) times.get(engine.name).get(photo.label).get(name).push(result);
          }
        }
      }
    }
    for (const running of opened.splice(0)) await running.close();
    printTimes(engines, times);

    // Peak memory: ten 12 MP photos in one change, in a fresh engine showing the page script's
    // contender page alone.
    const tenDir = path.join(workDir, 'ten');
    await mkdir(tenDir);
    const ten = [];
    for (let i = 0; i < memoryPhotos; ++i) {
      ten.push(path.join(tenDir, `photo-${i}.jpg`));
      await writeFile(ten.at(-1), photos[0].bytes);
    }
    console.log(
        `\n${memoryPhotos} ${photos[0].label} photos in one change through the page script, ` +
        'a fresh engine each: the page process that grew most');
    for (const engine of engines) {
      const running =
          await openReady(server, engine.open, `${server.origin}/contender/ours`, ['ours']);
      opened.push(running);
      const peak = await peakDuring(
          await running.rendererPids(),
          () => pickAndMeasure(server, running, 'ours', ten, expectedSize(photos[0])));
      console.log(`  ${running.version.padEnd(28)} ${peak.outcome.length} files in ${
          Math.max(...peak.outcome.map((r) => r.ms)).toFixed(0)} ms; peak RSS ${
          mib(peak.peakKiB)} MiB (${mib(peak.beforeKiB)} MiB before, +${
          mib(peak.peakKiB - peak.beforeKiB)} MiB)`);
      await opened.pop().close();
    }
  } finally {
    for (const running of opened) await running.close();
    await server.close();
    await xvfb.stop();
    await rm(workDir, {recursive: true, force: true, maxRetries: 5});
  }
}

await main();
