// Ports on the loopback interface for a test's own servers and for addresses nobody serves.
import {execFileSync} from 'node:child_process';
import net from 'node:net';

/** A port on 127.0.0.1 that was free a moment ago. */
export async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  const {port} = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

/** An address with `path` on 127.0.0.1 where nothing listens. */
export async function unusedAddress(path) {
  return `http://127.0.0.1:${await freePort()}${path}`;
}

/**
 * Who holds TCP `port` on this machine, as `ss` lists its sockets with their processes, or a
 * sentence saying that it could not be told; for the message of a test that found the port taken.
 */
export function portHolder(port) {
  try {
    const sockets = execFileSync('ss', ['-Htanp', `sport = :${port}`], {encoding: 'utf8'}).trim();
    return sockets === '' ? 'no socket is listed for it any more' : sockets;
  } catch (error) {
    return `ss could not list its sockets (${error.message})`;
  }
}
