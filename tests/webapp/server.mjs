#!/usr/bin/env node
// Runs the web application: node server.mjs [--port N] [--other-port N]. When it listens it prints
// one JSON line with both ports and origins; SIGTERM or SIGINT stop it.
import {parseArgs} from 'node:util';

import {startWebApp} from './web_app.mjs';

function portOption(text, name) {
  const port = Number(text ?? 0);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`server: --${name} must be a port number from 0 to 65535, not ${text}`);
    process.exit(2);
  }
  return port;
}

let options;
try {
  options = parseArgs({options: {'port': {type: 'string'}, 'other-port': {type: 'string'}}}).values;
} catch (error) {
  console.error(`server: ${error.message}`);
  process.exit(2);
}

let app;
try {
  app = await startWebApp({
    port: portOption(options.port, 'port'),
    otherPort: portOption(options['other-port'], 'other-port')
  });
} catch (error) {
  console.error(`server: ${error.message}`);
  process.exit(1);
}
console.log(JSON.stringify(
    {port: app.port, otherPort: app.otherPort, origin: app.origin, otherOrigin: app.otherOrigin}));

for (const signal of ['SIGTERM', 'SIGINT']) {
  process.once(signal, () => app.close().then(() => process.exit(0)));
}
