// Sends host-command requests through the shell's bridge and reports how each was answered. A
// request with a wrong bridge key goes straight to the message handler; it must get no answer,
// which the page can tell once every request sent after it has been answered.
(() => {
  const requests = [
    {command: 'core:window|set_title', args: {title: 'Übernommen'}},
    {command: 'core:app|version'},
    {command: 'core:path|join', args: {paths: ['a', 'b']}},
    {command: 'core:erfunden|befehl'},
    {command: 'eigener_befehl'},
    {command: 'core:channel|fetch'},
    {command: 'core:channel|fetch', headers: {'Paneway-Channel-Id': '7'}},
  ];

  const outcome = (promise) => promise.then(
      (value) => ({settled: 'resolved', value: String(value)}),
      (error) => ({settled: 'rejected', value: String(error)}));

  window.addEventListener('load', async () => {
    const bridge = window.__PANEWAY__;
    if (!bridge) {
      await window.webappReport('bridge', {present: false});
      return;
    }
    let wrongKeyAnswer = 'pending';
    const forged =
        JSON.stringify({key: '0'.repeat(32), command: 'core:app|version', args: {}, headers: {}});
    window.webkit.messageHandlers.paneway.postMessage(forged).then(
        (reply) => wrongKeyAnswer = `answered: ${reply}`,
        (error) => wrongKeyAnswer = `failed: ${error}`);

    const results = [];
    for (const {command, args, headers} of requests) {
      results.push({command, ...await outcome(bridge.request(command, args, {headers}))});
    }
    await window.webappBarrier();
    await window.webappReport('bridge', {
      present: true,
      isPaneway: window.isPaneway,
      windowLabel: bridge.windowLabel,
      viewLabel: bridge.viewLabel,
      results,
      wrongKeyAnswer,
    });
  });
})();
