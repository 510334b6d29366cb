// Included by every page of the web application. It tells the server what the document sees (is
// the upload-enhancement script installed, what did a camera request give) and, in a top-level
// document, asks the server for the next step and takes it.
(() => {
  const appOrigin = '{{appOrigin}}';
  const options = new URLSearchParams(document.currentScript.dataset.options ?? '');
  const params = new URLSearchParams(location.search);
  const doc = Math.random().toString(36).slice(2);
  const isTop = window === window.top;
  const installedGraceMs = 1500;
  const maxSteps = 500;

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const installed = () => window.__tolvaneImageCompressionInstalled === true;

  const report = (kind, details = {}) => fetch(`${appOrigin}/api/report`, {
    method: 'POST',
    mode: 'no-cors',
    keepalive: true,
    body: JSON.stringify({kind, doc, url: location.href, top: isTop, ...details}),
  });
  window.webappReport = report;

  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete')
      resolve();
    else
      window.addEventListener('load', () => resolve(), {once: true});
  });

  // Loading a frame needs the browser to decide on its navigation, which the engine's main process
  // does after it has handled this document's earlier load-finished report, and with it any script
  // evaluation the report asked for. Once the frame has loaded, that evaluation has run.
  const barrier = () => new Promise((resolve) => {
    const frame = document.createElement('iframe');
    frame.hidden = true;
    frame.addEventListener('load', () => {
      frame.remove();
      resolve();
    }, {once: true});
    frame.src = `${appOrigin}/barrier.html`;
    document.body.append(frame);
  });

  window.webappBarrier = barrier;

  const installState = async () => {
    await loaded;
    await sleep(0);
    await barrier();
    for (let waited = 0; !installed() && waited < installedGraceMs; waited += 25) await sleep(25);
    return installed();
  };

  const cameraResult = async () => {
    if (!navigator.mediaDevices?.getUserMedia) return 'unavailable';
    try {
      const stream = await navigator.mediaDevices.getUserMedia({video: true});
      const tracks = stream.getVideoTracks();
      for (const track of stream.getTracks()) track.stop();
      return tracks.length > 0 ? 'granted' : 'no video track';
    } catch (error) {
      return error.name;
    }
  };

  const pageDetails = () => ({
    title: document.title,
    cameraButtons: document.querySelectorAll('[data-tolvane-camera-ready="true"]').length,
  });

  const followSteps = async () => {
    for (let step = 0; step < maxSteps; step++) {
      let response;
      try {
        response = await fetch(`${appOrigin}/api/next?doc=${doc}`, {cache: 'no-store'});
      } catch {
        await sleep(500);
        continue;
      }
      if (response.status !== 200) continue;
      const next = await response.json();
      if (next.goto) return void location.assign(new URL(next.goto, appOrigin).href);
      if (next.reload) return void location.reload();
      const action = window.webappActions?.[next.act];
      if (!action) {
        await report('act-failed', {act: next.act, error: 'this page has no such action'});
        continue;
      }
      try {
        await report('act-done', {act: next.act, result: await action()});
      } catch (error) {
        await report('act-failed', {act: next.act, error: String(error)});
      }
    }
  };

  const topChecked = isTop ? installState() : null;

  if (isTop) {
    // Frames ask once they run; the answer comes when this document's own check is done.
    window.addEventListener('message', async (event) => {
      if (event.data?.type !== 'probe-frame-ready') return;
      event.source.postMessage(
          {type: 'probe-top-checked', installed: await topChecked, topDoc: doc}, '*');
    });
    (async () => {
      const isInstalled = await topChecked;
      const camera = options.has('camera') || params.has('camera') ? await cameraResult() : null;
      await report('page', {installed: isInstalled, camera, ...pageDetails()});
      await followSteps();
    })();
  } else {
    (async () => {
      const top = await new Promise((resolve) => {
        window.addEventListener('message', (event) => {
          if (event.data?.type === 'probe-top-checked') resolve(event.data);
        });
        window.parent.postMessage({type: 'probe-frame-ready'}, '*');
      });
      const camera = params.has('camera') ? await cameraResult() : null;
      await report(
          'frame',
          {installed: installed(), topInstalled: top.installed, topDoc: top.topDoc, camera});
    })();
  }
})();
