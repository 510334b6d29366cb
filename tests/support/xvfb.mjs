// A private X server for a test or a test file: Xvfb picks a free display number and writes it
// to the pipe given by -displayfd.
import {spawn} from 'node:child_process';

import {stopProcess} from './processes.mjs';

export function startXvfb({timeoutMs = 10000} = {}) {
  const child =
      spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
      });
  let stderr = '';
  child.stderr.on('data', (chunk) => stderr += chunk);
  return new Promise((resolve, reject) => {
    let written = '';
    const timer =
        setTimeout(() => fail(new Error(`Xvfb gave no display within ${timeoutMs} ms`)), timeoutMs);
    const fail = (error) => {
      clearTimeout(timer);
      child.kill('SIGKILL');
      reject(new Error(`${error.message}\n${stderr}`));
    };
    child.once('error', (error) => fail(new Error(`cannot start Xvfb: ${error.message}`)));
    child.once('exit', (code) => fail(new Error(`Xvfb ended with status ${code}`)));
    child.stdio[3].on('data', (chunk) => {
      written += chunk;
      if (!written.includes('\n')) return;
      clearTimeout(timer);
      child.removeAllListeners('exit');
      resolve({display: `:${written.trim()}`, stop: () => stopProcess(child)});
    });
  });
}
