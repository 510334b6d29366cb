// Served into every test page before the page script is evaluated: it plays the page's own code
// (listeners on the document, which see only what the script passes on) and gives the tests
// ways to observe and steer the engine without waiting on the clock.
window.kit = (() => {
  const log = [];
  const warnings = [];
  const waiters = [];
  const held = [];
  let encodes = 0;
  const bitmaps = {decoded: 0, closed: 0};
  let cancelSubmits = false;

  const notify = () => {
    for (const waiter of [...waiters]) {
      if (waiter.predicate()) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve();
      }
    }
  };
  // Every wait is bounded: one that is never satisfied fails with what it waited for.
  const waitLimitMs = 20000;
  const until = (predicate) => {
    if (predicate()) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const waiter = {predicate, resolve};
      waiters.push(waiter);
      setTimeout(() => {
        if (!waiters.includes(waiter)) return;
        waiters.splice(waiters.indexOf(waiter), 1);
        reject(new Error(`waited in vain for ${predicate}; log: ${JSON.stringify(log)}`));
      }, waitLimitMs);
    });
  };
  const label = (element) =>
      element.id || element.getAttribute?.('name') || element.nodeName.toLowerCase();
  const summary = (files) => files ? [...files].map((file) => ({
    name: file.name,
    type: file.type,
    size: file.size,
    lastModified: file.lastModified,
  })) : null;

  const record = (event) => {
    const target = event.target;
    log.push({
      type: event.type,
      target: label(target),
      trusted: event.isTrusted,
      files: summary(target.files),
      mark: target.getAttribute?.('data-tolvane-compressing') ?? null,
      submitter: event.type === 'submit' ? (event.submitter ? label(event.submitter) : null) :
                                           undefined,
    });
    if (event.type === 'submit' && cancelSubmits) event.preventDefault();
    notify();
  };
  for (const type of ['change', 'input', 'submit']) document.addEventListener(type, record);

  new MutationObserver((records) => {
    for (const entry of records) {
      log.push({
        type: 'mark',
        target: label(entry.target),
        value: entry.target.getAttribute('data-tolvane-compressing'),
      });
    }
    notify();
  }).observe(document.documentElement, {
    attributes: true,
    subtree: true,
    attributeFilter: ['data-tolvane-compressing'],
  });

  const originalWarn = console.warn;
  console.warn = (...args) => {
    warnings.push(args.map((arg) => arg instanceof Error ? {error: arg.message} : String(arg)));
    notify();
    originalWarn.apply(console, args);
  };

  const digest = async (blob) => {
    const hash = await crypto.subtle.digest('SHA-256', await blob.arrayBuffer());
    return [...new Uint8Array(hash)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  };
  // The kit's own decodes stay out of what the tests count and hold.
  const decodeNative = window.createImageBitmap.bind(window);
  const nativeClose = ImageBitmap.prototype.close;
  const closeNative = (bitmap) => nativeClose.call(bitmap);

  return {
    log,
    warnings,
    until,
    get encodes() {
      return encodes;
    },
    events: (type, target) =>
        log.filter((entry) => entry.type === type && (target === undefined || entry.target === target)),
    waitFor(type, target, count = 1) {
      return until(() => this.events(type, target).length >= count);
    },
    cancelSubmits() {
      cancelSubmits = true;
    },
    // Everything a test asks about the files of an input, decoded by the engine itself.
    async describe(selector) {
      const files = [...document.querySelector(selector).files];
      return Promise.all(files.map(async (file) => {
        let width = null;
        let height = null;
        try {
          const bitmap = await decodeNative(file);
          ({width, height} = bitmap);
          closeNative(bitmap);
        } catch {
        }
        const head = [...new Uint8Array(await file.slice(0, 3).arrayBuffer())];
        return {...summary([file])[0], width, height, head, sha256: await digest(file)};
      }));
    },
    async pixels(selector, index, points) {
      const bitmap = await decodeNative(document.querySelector(selector).files[index]);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      closeNative(bitmap);
      return points.map(([x, y]) => [...context.getImageData(x, y, 1, 1).data]);
    },
    // Decoding waits until the test releases it, so tests decide the order in which conversions end.
    holdDecoding() {
      window.createImageBitmap = (file) => new Promise((resolve, reject) => {
        held.push({name: file.name, release: () => decodeNative(file).then(resolve, reject)});
        notify();
      });
    },
    heldDecodes: () => held.map((entry) => entry.name),
    waitForHeldDecodes(count) {
      return until(() => held.length >= count);
    },
    release(name) {
      const index = held.findIndex((entry) => entry.name === name);
      if (index < 0) throw new Error(`no decode of ${name} is held`);
      held.splice(index, 1)[0].release();
    },
    bitmaps,
    // Counts the bitmaps that decoding yields and those closed, from here on.
    countBitmaps() {
      const create = window.createImageBitmap;
      window.createImageBitmap = (...args) => create(...args).then((bitmap) => {
        bitmaps.decoded += 1;
        return bitmap;
      });
      const close = ImageBitmap.prototype.close;
      ImageBitmap.prototype.close = function() {
        bitmaps.closed += 1;
        notify();
        return close.call(this);
      };
    },
    // Counts finished JPEG encodings; the count rises one task after the engine's callback, when
    // every promise reaction that the callback set off has run.
    trackEncodes() {
      const toBlob = HTMLCanvasElement.prototype.toBlob;
      HTMLCanvasElement.prototype.toBlob = function(callback, ...rest) {
        return toBlob.call(this, (blob) => {
          callback(blob);
          setTimeout(() => {
            encodes += 1;
            notify();
          });
        }, ...rest);
      };
    },
  };
})();
