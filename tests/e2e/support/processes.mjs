// Processes this test started, and only those: spawning, bounded waits for their end, and
// stopping them together with the children they started (the engine's web and network
// processes), all by pid.
import {spawn} from 'node:child_process';
import {readdirSync, readFileSync} from 'node:fs';

/** The pids of every living descendant of `pid`, from the parent links in /proc. */
export function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // ended while we looked
    }
    // The command name in parentheses may hold spaces; the parent pid follows its closing one.
    const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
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

/** Resolves with {code, signal} once `child` has ended, or rejects after `timeoutMs`. */
export function waitForExit(child, timeoutMs, what = 'the process') {
  if (child.exitCode !== null || child.signalCode !== null) {
    return Promise.resolve({code: child.exitCode, signal: child.signalCode});
  }
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.off('exit', onExit);
      reject(new Error(`${what} did not end within ${timeoutMs} ms`));
    }, timeoutMs);
    const onExit = (code, signal) => {
      clearTimeout(timer);
      resolve({code, signal});
    };
    child.once('exit', onExit);
  });
}

/** Ends `child` and its descendants: SIGTERM first, SIGKILL for whatever is left. */
export async function stopProcess(child, {graceMs = 3000} = {}) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const family = descendants(child.pid);
  child.kill('SIGTERM');
  try {
    await waitForExit(child, graceMs);
  } catch {
    child.kill('SIGKILL');
    await waitForExit(child, graceMs);
  }
  for (const pid of family) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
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
  return child;
}
