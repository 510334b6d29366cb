// A step a test can ask the demo page to take: pick pictures in the upload input the way a user's
// choice arrives (the input's files set, then a change event) and submit the form at once, while
// the pictures are still being converted. Hidden fields tell the server what the page's own
// listeners saw, and what was picked before any conversion.
(() => {
  const canvasFile = (width, height, name, paint) => {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    paint(canvas.getContext('2d'), width, height);
    return new Promise((resolve, reject) => canvas.toBlob((blob) => {
      if (blob)
        resolve(new File([blob], name, {type: 'image/png'}));
      else
        reject(new Error(`the canvas gave no picture for ${name}`));
    }, 'image/png'));
  };

  const gradient = (context, width, height) => {
    const fill = context.createLinearGradient(0, 0, width, height);
    fill.addColorStop(0, '#1f6feb');
    fill.addColorStop(1, '#f0b429');
    context.fillStyle = fill;
    context.fillRect(0, 0, width, height);
    context.fillStyle = '#fff';
    context.font = `${Math.round(height / 8)}px sans-serif`;
    context.fillText('Tolvane', width / 10, height / 2);
  };

  // Random pixels do not compress, so a picture of modest edges still has many bytes.
  const noise = (context, width, height) => {
    const image = context.createImageData(width, height);
    let seed = 12345;
    for (let i = 0; i < image.data.length; i++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      image.data[i] = i % 4 === 3 ? 255 : seed >>> 24;
    }
    context.putImageData(image, 0, 0);
  };

  const hiddenField = (form, name) => {
    const field = document.createElement('input');
    field.type = 'hidden';
    field.name = name;
    form.append(field);
    return field;
  };

  const describe = async (file) => {
    const entry = {name: file.name, type: file.type, bytes: file.size};
    if (file.type.startsWith('image/')) {
      const bitmap = await createImageBitmap(file);
      Object.assign(entry, {width: bitmap.width, height: bitmap.height});
      bitmap.close();
    }
    return entry;
  };

  const uploadPictures = async () => {
    const form = document.getElementById('upload-form');
    const input = document.getElementById('pictures');
    const changeLog = hiddenField(form, 'seen-changes');
    const submitCount = hiddenField(form, 'seen-submits');
    const originals = hiddenField(form, 'originals');
    const compressingAtSubmit = hiddenField(form, 'compressing-at-submit');

    const changes = [];
    input.addEventListener('change', () => {
      changes.push([...input.files].map((file) => `${file.name}:${file.type}`).join(','));
      changeLog.value = JSON.stringify(changes);
    });
    let submits = 0;
    form.addEventListener('submit', () => {
      submitCount.value = String(++submits);
    });

    const files = [
      await canvasFile(3000, 2250, 'gross.png', gradient),
      await canvasFile(1500, 1000, 'rauschen.png', noise),
      await canvasFile(300, 200, 'klein.png', gradient),
      new File(['Notiz zum Upload\n'], 'notiz.txt', {type: 'text/plain'}),
    ];
    originals.value = JSON.stringify(await Promise.all(files.map(describe)));

    const transfer = new DataTransfer();
    for (const file of files) transfer.items.add(file);
    input.files = transfer.files;
    input.dispatchEvent(new Event('change', {bubbles: true}));
    compressingAtSubmit.value = String(input.dataset.tolvaneCompressing === 'true');
    form.requestSubmit(document.getElementById('submit'));
  };

  window.webappActions = {...window.webappActions, 'upload-pictures': uploadPictures};
})();
