// Reads values out of the document that the program's browser view shows, through the engine's
// remote inspector (enabled for the program's process by WEBKIT_INSPECTOR_HTTP_SERVER). This is
// the one way to look into a document that runs no script of ours, such as the engine's error
// page. One connection serves a whole test: the inspector takes new connections unreliably.
import {once} from 'node:events';

import {withTimeout} from '../../support/waits.mjs';

import {connectWebSocket} from './websocket.mjs';

async function inspectorSocketPath(port) {
  const listing = await (await fetch(`http://127.0.0.1:${port}/`)).text();
  const paths = [...listing.matchAll(/'(\/socket\/\d+\/\d+\/WebPage)'/g)].map((match) => match[1]);
  if (paths.length !== 1) throw new Error(`expected one inspectable page, found ${paths.length}`);
  return paths[0];
}

export async function openInspector(port, {timeoutMs = 10000} = {}) {
  const socket = await connectWebSocket(`ws://127.0.0.1:${port}${await inspectorSocketPath(port)}`);
  const answers = new Map();
  let target = null;
  let nextId = 1;
  socket.on('message', (text) => {
    const message = JSON.parse(text);
    if (message.method === 'Target.targetCreated' && message.params.targetInfo.type === 'page') {
      target = message.params.targetInfo.targetId;
      socket.emit('target');
    } else if (message.method === 'Target.dispatchMessageFromTarget') {
      const answer = JSON.parse(message.params.message);
      answers.get(answer.id)?.(answer);
    }
  });
  if (target === null) {
    await withTimeout(once(socket, 'target'), timeoutMs, 'the inspector to name a page');
  }

  return {
    /** Evaluates `expression` in the page's top-level document; resolves with its JSON value. */
    evaluate(expression) {
      const id = nextId++;
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
          answers.delete(id);
          reject(
              new Error(`no answer from the inspector within ${timeoutMs} ms for ${expression}`));
        }, timeoutMs);
        answers.set(id, (answer) => {
          clearTimeout(timer);
          answers.delete(id);
          if (answer.error || answer.result.wasThrown) {
            reject(new Error(`evaluating ${expression} failed: ${JSON.stringify(answer)}`));
          } else {
            resolve(answer.result.result.value);
          }
        });
        const inner = {id, method: 'Runtime.evaluate', params: {expression, returnByValue: true}};
        socket.send(JSON.stringify({
          id,
          method: 'Target.sendMessageToTarget',
          params: {targetId: target, message: JSON.stringify(inner)},
        }));
      });
    },
    close: () => socket.close(),
  };
}
