// A WebSocket client of the few features the engine's inspector socket needs (RFC 6455): the
// opening handshake, masked text frames out, text frames in (also fragmented), close.
import {createHash, randomBytes} from 'node:crypto';
import {EventEmitter} from 'node:events';
import net from 'node:net';

const handshakeGuid = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

export function connectWebSocket(url, {timeoutMs = 5000} = {}) {
  const {hostname, port, pathname, search} = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    const key = randomBytes(16).toString('base64');
    const timer = setTimeout(() => {
      socket.destroy();
      reject(new Error(`no WebSocket handshake from ${url} within ${timeoutMs} ms`));
    }, timeoutMs);
    socket.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    socket.once('connect', () => {
      socket.write(
          `GET ${pathname}${search} HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
          `Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\n` +
          'Sec-WebSocket-Version: 13\r\n\r\n');
    });
    let buffer = Buffer.alloc(0);
    const onHandshake = (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      const end = buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      socket.off('data', onHandshake);
      clearTimeout(timer);
      const head = buffer.subarray(0, end).toString('latin1');
      const accept = createHash('sha1').update(key + handshakeGuid).digest('base64');
      if (!/^HTTP\/1\.1 101/.test(head) || !head.toLowerCase().includes(accept.toLowerCase())) {
        socket.destroy();
        return reject(new Error(`WebSocket handshake refused by ${url}: ${head.split('\r\n')[0]}`));
      }
      resolve(new WebSocketConnection(socket, buffer.subarray(end + 4)));
    };
    socket.on('data', onHandshake);
  });
}

class WebSocketConnection extends EventEmitter {
  constructor(socket, rest) {
    super();
    this.socket = socket;
    // What came with the handshake is read once the caller has had a chance to listen.
    this.buffer = rest;
    this.fragments = [];
    socket.on('data', (chunk) => this.receive(chunk));
    socket.on('close', () => this.emit('close'));
    socket.on('error', (error) => this.emit('error', error));
    setImmediate(() => this.receive(Buffer.alloc(0)));
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    for (;;) {
      if (this.buffer.length < 2) return;
      const fin = (this.buffer[0] & 0x80) !== 0;
      const opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f;
      let offset = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        offset = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        offset = 10;
      }
      if (this.buffer.length < offset + length) return;
      const payload = this.buffer.subarray(offset, offset + length);
      this.buffer = this.buffer.subarray(offset + length);
      if (opcode === 0x8) return void this.socket.end();
      if (opcode === 0x9) {
        this.send(payload, 0xa);
        continue;
      }
      if (opcode === 0x1 || opcode === 0x0) {
        this.fragments.push(Buffer.from(payload));
        if (fin) this.emit('message', Buffer.concat(this.fragments.splice(0)).toString('utf8'));
      }
    }
  }

  send(data, opcode = 0x1) {
    const payload = Buffer.isBuffer(data) ? data : Buffer.from(data, 'utf8');
    const mask = randomBytes(4);
    let header;
    if (payload.length < 126) {
      header = Buffer.from([0x80 | opcode, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      header = Buffer.alloc(4);
      header[0] = 0x80 | opcode;
      header[1] = 0x80 | 126;
      header.writeUInt16BE(payload.length, 2);
    } else {
      header = Buffer.alloc(10);
      header[0] = 0x80 | opcode;
      header[1] = 0x80 | 127;
      header.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    const masked = Buffer.from(payload);
    for (let i = 0; i < masked.length; i++) masked[i] ^= mask[i % 4];
    this.socket.write(Buffer.concat([header, mask, masked]));
  }

  close() {
    this.socket.destroy();
  }
}
