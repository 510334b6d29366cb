(() => {
  if (window.__tolvaneImageCompressionInstalled) return;
  window.__tolvaneImageCompressionInstalled = true;

  const maxEdge = 2000;
  const compressAboveBytes = 500 * 1024;
  const pendingInputs = new WeakMap();
  const bypassChange = new WeakSet();
  const bypassSubmit = new WeakSet();
  const cameraInputs = new WeakSet();

  const compressImage = async (file) => {
    if (!file.type.startsWith('image/')) return file;
    let bitmap;
    try {
      bitmap = await createImageBitmap(file);
    } catch {
      return file;
    }
    try {
      if (file.size <= compressAboveBytes && bitmap.width <= maxEdge && bitmap.height <= maxEdge) {
        return file;
      }
      const scale = Math.min(1, maxEdge / Math.max(bitmap.width, bitmap.height));
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(bitmap.width * scale) || 1;
      canvas.height = Math.round(bitmap.height * scale) || 1;
      const context = canvas.getContext('2d', {alpha: false});
      if (!context) return file;
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
      const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg', 0.78));
      if (!blob) return file;
      const originalName = file.name.replace(/\.[^.]+$/, '');
      return new File([blob], `${originalName || 'bild'}.jpg`, {
        type: 'image/jpeg',
        lastModified: file.lastModified,
      });
    } finally {
      bitmap.close();
    }
  };

  const addDocumentCameraButtons = (root = document) => {
    if (document.getElementById('loss-camera-button')) return;
    for (const fileInput of root.querySelectorAll('input[type="file"]')) {
      if (fileInput.id === 'loss-camera-photo' || fileInput.dataset.tolvaneCameraReady) continue;
      const uploadArea = fileInput.closest('[id$="upload-area"]');
      if (!uploadArea) continue;
      fileInput.dataset.tolvaneCameraReady = 'true';

      const cameraInput = document.createElement('input');
      cameraInput.type = 'file';
      cameraInput.accept = 'image/*';
      cameraInput.capture = 'environment';
      cameraInput.tabIndex = -1;
      cameraInput.setAttribute('aria-hidden', 'true');
      cameraInput.style.display = 'none';
      cameraInputs.add(cameraInput);
      cameraInput.addEventListener('change', () => {
        if (cameraInput.files.length === 0) return;
        const transfer = new DataTransfer();
        for (const file of fileInput.files) transfer.items.add(file);
        for (const file of cameraInput.files) transfer.items.add(file);
        fileInput.files = transfer.files;
        fileInput.dispatchEvent(new Event('change', {bubbles: true}));
        cameraInput.value = '';
      });

      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'btn btn-outline-secondary btn-sm position-absolute bottom-0 end-0 m-2';
      button.style.zIndex = '3';
      button.textContent = 'Foto aufnehmen';
      button.addEventListener('click', () => cameraInput.click());

      uploadArea.append(cameraInput, button);
    }
  };

  addDocumentCameraButtons();

  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node instanceof Element) addDocumentCameraButtons(node);
      }
    }
  }).observe(document.documentElement, {childList: true, subtree: true});

  window.addEventListener('change', (event) => {
    const input = event.target;
    if (!(input instanceof HTMLInputElement) || input.type !== 'file') return;
    if (cameraInputs.has(input)) return;
    if (bypassChange.has(input)) {
      bypassChange.delete(input);
      return;
    }
    if (![...input.files].some((file) => file.type.startsWith('image/'))) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    input.dataset.tolvaneCompressing = 'true';
    const files = [...input.files];

    const conversion = (async () => {
      const outcome = await Promise.all(files.map((file) => compressImage(file)))
                          .then((results) => ({results}), (error) => ({error}));
      // A later selection of this input has taken over the entry: its conversion alone decides
      // the files and passes the change on. Waiting for it keeps a held submit from going ahead
      // with the files of that later selection still unconverted.
      if (pendingInputs.get(input) !== conversion) return pendingInputs.get(input);
      try {
        if ('error' in outcome) throw outcome.error;
        const transfer = new DataTransfer();
        for (const result of outcome.results) transfer.items.add(result);
        input.files = transfer.files;
      } catch (error) {
        console.warn('Tolvane: Bildkomprimierung fehlgeschlagen', error);
      }
      delete input.dataset.tolvaneCompressing;
      pendingInputs.delete(input);
      bypassChange.add(input);
      input.dispatchEvent(new Event('change', {bubbles: true}));
    })();
    pendingInputs.set(input, conversion);
  }, true);

  document.addEventListener('submit', (event) => {
    const form = event.target;
    if (!(form instanceof HTMLFormElement)) return;
    if (bypassSubmit.has(form)) {
      bypassSubmit.delete(form);
      return;
    }
    const conversions = [...form.querySelectorAll('input[type="file"]')]
                            .map((fileInput) => pendingInputs.get(fileInput))
                            .filter(Boolean);
    if (conversions.length === 0) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const {submitter} = event;
    Promise.all(conversions).then(() => {
      bypassSubmit.add(form);
      if (submitter) {
        form.requestSubmit(submitter);
      } else {
        form.requestSubmit();
      }
    });
  }, true);
})();
