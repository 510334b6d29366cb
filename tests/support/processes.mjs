// Processes this test started, and only those: spawning, bounded waits for their end, and
// stopping them together with the children they started (the engine's web and network
// processes), all by pid.
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {readdirSync, readFileSync} from 'node:fs';

import {sleep, withTimeout} from './waits.mjs';

// The fields of /proc/<pid>/stat after the command name, which is in parentheses and may hold
// spaces: [state, parent pid, ...]; null once the process has ended.
function statFields(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  } catch {
    return null;
  }
}

// When a living process started, in clock ticks since boot: with the pid, it names one process.
// A zombie has ended and only waits to be reaped.
function startTime(pid) {
  const fields = statFields(pid);
  return fields === null || fields[0] === 'Z' ? null : fields[19];
}

/** The pids of every living descendant of `pid`, from the parent links in /proc. */
export function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const fields = statFields(entry);
    if (fields === null) continue;
    const parent = Number(fields[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
  }
  const found = [];
  const pending = [pid];
  while (pending.length > 0) {
    for (const child of children.get(pending.pop()) ?? []) {
      found.push(child);
      pending.push(child);
    }
  }
  return found;
}

// The engine's page processes among the descendants of `pid`; /proc cuts their name to 15 bytes.
export function webProcesses(pid) {
  return descendants(pid).filter((child) => {
    try {
      return readFileSync(`/proc/${child}/comm`, 'utf8').trim() === 'WebKitWebProces';
    } catch {
      return false;
    }
  });
}

/** Resolves with {code, signal} once `child` has ended, or rejects after `timeoutMs`. */
export async function waitForExit(child, timeoutMs, what = 'the process') {
  if (child.exitCode === null && child.signalCode === null) {
    await withTimeout(once(child, 'exit'), timeoutMs, `${what} to end`);
  }
  return {code: child.exitCode, signal: child.signalCode};
}

/**
 * Keeps a list of the processes that `child` starts (the engine's web and network processes),
 * sampled while it runs: once it has ended they are no longer its descendants, and they may
 * outlive it for a moment.
 */
function trackFamily(child) {
  const known = new Map();
  const sample = () => {
    // Once node has reaped the child, its pid may already name another process.
    if (child.exitCode !== null || child.signalCode !== null) return;
    for (const pid of descendants(child.pid)) {
      if (!known.has(pid)) known.set(pid, startTime(pid));
    }
  };
  const timer = setInterval(sample, 200);
  child.once('exit', () => clearInterval(timer));
  return {
    sample,
    alive: () => [...known]
                     .filter(([pid, start]) => start !== null && startTime(pid) === start)
                     .map(([pid]) => pid),
  };
}

/**
 * Ends `child` (SIGTERM, then SIGKILL) and waits for the processes it started to end with it,
 * killing those that are still there after `graceMs`.
 */
export async function stopProcess(child, {graceMs = 5000} = {}) {
  child.family?.sample();
  if (child.exitCode === null && child.signalCode === null) {
    child.kill('SIGTERM');
    try {
      await waitForExit(child, graceMs);
    } catch {
      child.kill('SIGKILL');
      await waitForExit(child, graceMs);
    }
  }
  const deadline = Date.now() + graceMs;
  while (child.family && child.family.alive().length > 0 && Date.now() < deadline) {
    await sleep(100);
  }
  for (const pid of child.family?.alive() ?? []) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // ended just now
    }
  }
  for (let i = 0; i < 50 && child.family && child.family.alive().length > 0; i++) {
    await sleep(100);
  }
}

/** Spawns `command` and collects its output; `output()` gives what it wrote so far. */
export function startProcess(command, args, {env, cwd} = {}) {
  const child = spawn(command, args, {env, cwd, stdio: ['ignore', 'pipe', 'pipe']});
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => stdout += chunk);
  child.stderr.on('data', (chunk) => stderr += chunk);
  child.output = () => ({stdout, stderr});
  child.family = trackFamily(child);
  return child;
}
