// The bridge between a page and the shell, run at document start in the top frame of every page.
// The shell writes each @@NAME@@ below as a JSON string before it hands the script to the engine.
(() => {
  'use strict';

  const windowLabel = @@WINDOW_LABEL@@;
  const viewLabel = @@VIEW_LABEL@@;
  const key = @@BRIDGE_KEY@@;
  const handler = window.webkit.messageHandlers[@@HANDLER_NAME@@];

  // Taken now, before any page script runs, so that later changes to these globals cannot
  // redirect or forge the messages.
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const HeadersClass = Headers;

  // A null-prototype object, so that header names such as "__proto__" or "toString" stay plain
  // entries, also when the object prototype is frozen.
  function headersOf(options) {
    const headers = Object.create(null);
    if (options !== undefined && options !== null && options.headers !== undefined) {
      for (const [name, value] of new HeadersClass(options.headers)) headers[name] = value;
    }
    return headers;
  }

  function request(command, args = {}, options = {}) {
    return new Promise((resolve) => {
      if (typeof command !== 'string') throw new TypeError('the command must be a string');
      resolve(post(stringify({key, command, args, headers: headersOf(options)})));
    }).then((reply) => {
      // A request the shell leaves unanswered is settled with nothing once the shell lets it go
      // (when the document goes away); it stays pending for the page.
      if (typeof reply !== 'string') return new Promise(() => {});
      const answer = parse(reply);
      if (answer.ok) return answer.value;
      throw answer.value;
    });
  }

  Object.defineProperty(window, 'isPaneway', {
    value: true,
    writable: false,
    enumerable: true,
    configurable: false,
  });
  Object.defineProperty(window, '__PANEWAY__', {
    value: Object.freeze({windowLabel, viewLabel, pattern: 'brownfield', key, request}),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
