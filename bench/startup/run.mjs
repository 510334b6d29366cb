#!/usr/bin/env node
// Start-up benchmark: the program against a bare WebKitGTK window, in one run, interleaved, under
// a private Xvfb, both loading the same loopback page. For each start it measures the time from
// spawn to the page's load (the page pings the server from its load event) and the memory of the
// whole process tree (the program and the engine's web and network processes): the peak of the
// tree's summed resident size, sampled, and the sum of each process's own peak (VmHWM) just
// before the program is stopped. Prints medians and the ratios ours / bare.
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {parseArgs} from 'node:util';

import {descendants, startProcess, stopProcess} from '../../tests/support/processes.mjs';
import {programEnv} from '../../tests/support/program_env.mjs';
import {startXvfb} from '../../tests/support/xvfb.mjs';
import {startWebApp} from '../../tests/webapp/web_app.mjs';

const {values: options} = parseArgs({
  options: {
    ours: {type: 'string'},
    bare: {type: 'string'},
    port: {type: 'string'},
    runs: {type: 'string', default: '10'},
  },
});
for (const name of ['ours', 'bare', 'port']) {
  if (!options[name]) {
    console.error('usage: run.mjs --ours <program> --bare <program> --port <port> [--runs N]');
    process.exit(2);
  }
}
const runs = Number(options.runs);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`--runs must be a positive whole number, not ${options.runs}`);
  process.exit(2);
}

const sampleEveryMs = 20;
const settleMs = 1000;  // memory keeps being sampled this long after the load
const loadTimeoutMs = 60000;

// Resident and peak resident size of one process, in KiB; null once it has ended.
function memoryOf(pid) {
  let status;
  try {
    status = readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return null;
  }
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(status)?.[1] ?? 0);
  return {rss: field('VmRSS'), hwm: field('VmHWM')};
}

function treeMemory(pid) {
  let rss = 0;
  let hwm = 0;
  for (const member of [pid, ...descendants(pid)]) {
    const memory = memoryOf(member);
    if (memory === null) continue;
    rss += memory.rss;
    hwm += memory.hwm;
  }
  return {rss, hwm};
}

async function startOnce(web, display, program, root) {
  const pingsBefore = web.pings.length;
  const spawnedAt = performance.now();
  const args = program.args ?? [];
  const child = startProcess(program.path, args, {env: programEnv(root, display)});
  let peakRss = 0;
  let lastHwm = 0;
  let loadedAt = null;
  try {
    for (;;) {
      const now = performance.now();
      if (child.exitCode !== null) {
        throw new Error(
            `${program.name} ended with status ${child.exitCode}: ${child.output().stderr}`);
      }
      const memory = treeMemory(child.pid);
      peakRss = Math.max(peakRss, memory.rss);
      lastHwm = Math.max(lastHwm, memory.hwm);
      if (loadedAt === null && web.pings.length > pingsBefore) loadedAt = web.pings[pingsBefore].at;
      if (loadedAt !== null && now - loadedAt > settleMs) break;
      if (now - spawnedAt > loadTimeoutMs)
        throw new Error(`${program.name} did not load the page within ${loadTimeoutMs} ms`);
      await new Promise((resolve) => setTimeout(resolve, sampleEveryMs));
    }
  } finally {
    await stopProcess(child);
  }
  return {startupMs: loadedAt - spawnedAt, peakRssKiB: peakRss, hwmKiB: lastHwm};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const port = Number(options.port);
const xvfb = await startXvfb();
const web = await startWebApp({port});
const address = `${web.origin}/bench.html`;
const programs = [
  {name: 'ours', path: options.ours},
  {name: 'bare', path: options.bare, args: [address]},
];
const roots = new Map(programs.map(
    (program) => [program.name, mkdtempSync(join(tmpdir(), `bench-startup-${program.name}-`))]));
const results = new Map(programs.map((program) => [program.name, []]));

try {
  console.log(`warming up, then ${runs} starts of each, interleaved, against ${address}`);
  for (const program of programs)
    await startOnce(web, xvfb.display, program, roots.get(program.name));
  for (let round = 0; round < runs; round++) {
    // Alternate which one goes first, so that neither always inherits the other's caches.
    const order = round % 2 === 0 ? programs : [...programs].reverse();
    for (const program of order) {
      const result = await startOnce(web, xvfb.display, program, roots.get(program.name));
      results.get(program.name).push(result);
      console.log(
          `  ${program.name}: ${result.startupMs.toFixed(0)} ms, peak ${
              (result.peakRssKiB / 1024).toFixed(1)} MiB, ` +
          `sum of peaks ${(result.hwmKiB / 1024).toFixed(1)} MiB`);
    }
  }
} finally {
  await web.close();
  await xvfb.stop();
  for (const root of roots.values()) rmSync(root, {recursive: true, force: true, maxRetries: 5});
}

const figures = [
  ['spawn to load', 'startupMs', (v) => `${v.toFixed(0)} ms`],
  ['peak tree RSS', 'peakRssKiB', (v) => `${(v / 1024).toFixed(1)} MiB`],
  ['sum of VmHWM', 'hwmKiB', (v) => `${(v / 1024).toFixed(1)} MiB`],
];
console.log('\nmedians                ours        bare        ours/bare');
for (const [label, key, format] of figures) {
  const ours = median(results.get('ours').map((r) => r[key]));
  const bare = median(results.get('bare').map((r) => r[key]));
  console.log(`${label.padEnd(18)} ${format(ours).padStart(10)}  ${format(bare).padStart(10)}  ${
      (ours / bare).toFixed(3).padStart(10)}`);
}
