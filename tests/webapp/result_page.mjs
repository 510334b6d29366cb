// The page the server answers an upload with: what it received, as a table.

const escapes = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  '\'': '&#39;'
};
export const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => escapes[c]);

const byteSize = new Intl.NumberFormat('de-DE');

function fileRow(file) {
  const pixels = file.width === null ? '–' : `${file.width} × ${file.height}`;
  return `<tr><td>${escapeHtml(file.name)}</td><td>${escapeHtml(file.type)}</td>` +
      `<td class="text-end">${byteSize.format(file.bytes)}</td><td class="text-end">${
             pixels}</td></tr>`;
}

export function resultPage(record) {
  const rows = record.files.length === 0 ?
      '<tr><td colspan="4" class="text-muted">Keine Datei empfangen.</td></tr>' :
      record.files.map(fileRow).join('\n');
  const note = record.fields.find((field) => field.name === 'notiz')?.value ?? '';
  return `<!doctype html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Upload empfangen</title>
<link rel="stylesheet" href="/bootstrap.min.css">
<script src="/probe.js" defer></script>
</head>
<body class="p-4">
<main class="container">
<h1 class="h3">Upload empfangen</h1>
<p>Der Server hat ${record.files.length} Datei(en) erhalten.</p>
<table class="table table-sm" id="received-files">
<thead><tr><th>Name</th><th>Typ</th><th class="text-end">Bytes</th><th class="text-end">Pixel</th></tr></thead>
<tbody>
${rows}
</tbody>
</table>
${note ? `<p>Notiz: ${escapeHtml(note)}</p>` : ''}
<a class="btn btn-primary" href="/">Weitere Bilder hochladen</a>
</main>
</body>
</html>
`;
}
