// What the bridge tests run around the engine: the driver of the bridge alone, and the shell's
// example program that reports to the page server. Every run is bounded in time and ends with
// the test.
import {startProcess, stopProcess, waitForExit} from '../support/processes.mjs';
import {programEnv, temporaryFolder, testProgramEngine} from '../support/program_env.mjs';
import {requiredEnv} from '../support/required_env.mjs';
import {startExample} from '../support/shell_example.mjs';
import {waitFor} from '../support/waits.mjs';

const driverLimitMs = 90000;

/**
 * Takes the JSON reports that pages POST to /report: `routes` goes into the page server's table,
 * `next()` resolves with the oldest report not taken yet.
 */
export function pageReports() {
  const reports = [];
  return {
    routes: {
      '/report': (request, response) => {
        if (request.method !== 'POST') {
          response.writeHead(405, {Allow: 'POST'});
          return response.end();
        }
        let body = '';
        request.on('data', (chunk) => (body += chunk));
        request.on('end', () => {
          response.writeHead(204, {'Access-Control-Allow-Origin': '*'});
          response.end();
          reports.push(JSON.parse(body));
        });
      },
    },
    next: () => waitFor(() => reports.shift(), 'the page\'s report', {timeoutMs: driverLimitMs}),
  };
}

// Runs the shell's example program on `url`, which evaluates `script` in the page once it has
// loaded; resolves with the first report the page sends to `reports`, then ends the program.
export async function runExample(display, reports, url, script) {
  const example = startExample(display, [url, '--evaluate', script]);
  const ended = example.exited(driverLimitMs).then(({code}) => {
    throw new Error(`example ended with ${code}: ${example.stderr()}`);
  });
  try {
    return await Promise.race([reports.next(), ended]);
  } finally {
    await example.stop();
  }
}

// Runs the driver on `url` with `script`, the body of an async function whose result the driver
// prints as JSON; resolves with that result.
export async function runDriver(display, url, script, extraArgs = []) {
  const folder = temporaryFolder('bridge-e2e-');
  const driver = startProcess(
      requiredEnv('BRIDGE_DRIVER'), ['--url', url, '--script', script, ...extraArgs],
      {env: programEnv(folder.path, display, testProgramEngine)});
  try {
    const {code} = await waitForExit(driver, driverLimitMs, 'the driver');
    if (code !== 0) throw new Error(`driver ended with ${code}: ${driver.output().stderr}`);
    return JSON.parse(driver.output().stdout.trim().split('\n').at(-1));
  } finally {
    await stopProcess(driver);
    folder.remove();
  }
}
