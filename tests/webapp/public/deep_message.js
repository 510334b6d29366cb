// Posts the shell's message handler a request whose arguments nest 100,000 arrays deep, as any
// frame of any origin can, without the bridge key, and reports that it was sent.
(() => {
  const depth = 100000;
  const message = `{"key":"${'0'.repeat(32)}","command":"core:app|version","args":` +
      '['.repeat(depth) + ']'.repeat(depth) + ',"headers":{}}';
  const handler = window.webkit?.messageHandlers?.paneway;
  if (!handler) {
    window.webappReport('deep-message', {posted: false});
    return;
  }
  handler.postMessage(message);
  window.webappReport('deep-message', {posted: true, length: message.length});
})();
