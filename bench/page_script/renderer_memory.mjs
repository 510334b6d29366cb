// The peak resident size of an engine's page processes during one action, from the kernel's own
// high-water mark: it is reset to the present size first (clear_refs), so VmHWM afterwards covers
// the action alone, however short its peak.
import {readFile, writeFile} from 'node:fs/promises';

const statusKiB = async (pid, field) => {
  const status = await readFile(`/proc/${pid}/status`, 'utf8');
  const match = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status);
  if (!match) throw new Error(`/proc/${pid}/status has no ${field}`);
  return Number(match[1]);
};

/**
 * Runs `action` and returns the page process among `pids` whose resident size grew most during it:
 * {pid, beforeKiB, peakKiB}, with the action's result as `outcome`.
 */
export async function peakDuring(pids, action) {
  if (pids.length === 0) throw new Error('the engine has no page process to measure');
  const before = new Map();
  for (const pid of pids) {
    before.set(pid, await statusKiB(pid, 'VmRSS'));
    await writeFile(`/proc/${pid}/clear_refs`, '5');
  }
  const outcome = await action();
  let busiest = null;
  for (const pid of pids) {
    const peak = {pid, beforeKiB: before.get(pid), peakKiB: await statusKiB(pid, 'VmHWM')};
    if (busiest === null || peak.peakKiB - peak.beforeKiB > busiest.peakKiB - busiest.beforeKiB) {
      busiest = peak;
    }
  }
  return {...busiest, outcome};
}
