// Bounded waiting: every wait of the real-engine suites ends, with an error that names what did
// not come.

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** Settles as `promise` does, or rejects once `ms` have passed without it settling. */
export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

/**
 * Calls `probe` every `intervalMs` until it returns something other than undefined, and resolves
 * with that; rejects once `timeoutMs` have passed, or as soon as `probe` throws.
 */
export async function waitFor(probe, what, {timeoutMs = 30000, intervalMs = 100} = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    }
    await sleep(intervalMs);
  }
}
