import assert from 'node:assert/strict';
import {test} from 'node:test';

import {boundaryOf, MultipartError, parseMultipart} from '../multipart.mjs';

// Node's own fetch implementation encodes FormData the way browsers do.
async function encode(formData) {
  const request = new Request('http://127.0.0.1/', {method: 'POST', body: formData});
  return {
    body: Buffer.from(await request.arrayBuffer()),
    contentType: request.headers.get('content-type'),
  };
}

test('reads fields and files as a browser encodes them, bytes unchanged', async () => {
  const binary = Buffer.from(Array.from({length: 4096}, (_, i) => (i * 7919) % 256));
  const form = new FormData();
  form.append('note', 'Grüße; "quoted"\r\nsecond line');
  form.append('pictures', new File([binary], 'foto 1.png', {type: 'image/png'}));
  form.append('pictures', new File(['plain'], 'notiz.txt', {type: 'text/plain'}));
  const {body, contentType} = await encode(form);

  const {fields, files} = parseMultipart(body, contentType);
  assert.deepEqual(fields, [{name: 'note', value: 'Grüße; "quoted"\r\nsecond line'}]);
  assert.deepEqual(files.map(({field, filename, type}) => ({field, filename, type})), [
    {field: 'pictures', filename: 'foto 1.png', type: 'image/png'},
    {field: 'pictures', filename: 'notiz.txt', type: 'text/plain'},
  ]);
  assert.ok(files[0].data.equals(binary));
  assert.equal(files[1].data.toString(), 'plain');
});

const part = (headers, content) => `${headers.join('\r\n')}\r\n\r\n${content}`;

test('accepts what RFC 2046 allows around the parts', () => {
  const disposition = 'Content-Disposition: form-data; name="a"';
  const cases = [
    ['preamble and epilogue', `ignored\r\n--b\r\n${part([disposition], 'x')}\r\n--b--\r\nignored`],
    ['transport padding after a boundary', `--b \t\r\n${part([disposition], 'x')}\r\n--b--`],
    [
      'header names in any case',
      `--b\r\n${part(['content-DISPOSITION: form-data; name=a'], 'x')}\r\n--b--`
    ],
    ['no closing CRLF', `--b\r\n${part([disposition], 'x')}\r\n--b--`],
  ];
  for (const [label, body] of cases) {
    assert.deepEqual(
        parseMultipart(Buffer.from(body), 'multipart/form-data; boundary=b').fields,
        [{name: 'a', value: 'x'}], label);
  }
});

test('reads quoted, escaped and extended parameters', () => {
  const cases = [
    ['filename="a;b.png"', 'a;b.png'],
    ['filename="say \\"hi\\".png"', 'say "hi".png'],
    ['filename="fallback.png"; filename*=UTF-8\'\'%C3%BCber.png', 'über.png'],
    ['filename=bare.png', 'bare.png'],
    ['filename=""', ''],
  ];
  for (const [parameter, filename] of cases) {
    const body =
        `--b\r\n${part([`Content-Disposition: form-data; name="f"; ${parameter}`], 'x')}\r\n--b--`;
    const {files} = parseMultipart(Buffer.from(body), 'multipart/form-data; boundary=b');
    assert.equal(files[0].filename, filename, parameter);
    assert.equal(files[0].type, 'text/plain', 'the default type of a part');
  }
});

test('takes the boundary from the Content-Type, quoted or not', () => {
  assert.equal(boundaryOf('multipart/form-data; boundary=abc'), 'abc');
  assert.equal(boundaryOf('Multipart/Form-Data; charset=utf-8; boundary="a b;c"'), 'a b;c');
});

test('refuses malformed bodies with a reason', () => {
  const ok = `--b\r\n${part(['Content-Disposition: form-data; name="a"'], 'x')}\r\n--b--`;
  const cases = [
    [undefined, ok, /no Content-Type/],
    ['text/plain', ok, /expected multipart\/form-data/],
    ['multipart/form-data', ok, /no boundary/],
    [`multipart/form-data; boundary=${'x'.repeat(71)}`, ok, /1 to 70/],
    [null, 'no boundary anywhere', /does not contain the boundary/],
    [null, '--bjunk\r\n', /does not end in CRLF/],
    [null, '--b\r\nContent-Disposition: form-data; name="a"', /unterminated headers/],
    [
      null, `--b\r\n${part(['Content-Disposition: form-data; name="a"'], 'x')}`,
      /before the closing/
    ],
    [null, `--b\r\n${part(['Content-Type: text/plain'], 'x')}\r\n--b--`, /no Content-Disposition/],
    [
      null, `--b\r\n${part(['Content-Disposition: attachment; name="a"'], 'x')}\r\n--b--`,
      /not form-data/
    ],
    [null, `--b\r\n${part(['Content-Disposition: form-data'], 'x')}\r\n--b--`, /no name/],
    [null, `--b\r\n${part(['no colon here'], 'x')}\r\n--b--`, /has no name: no colon/],
    [
      null, `--b\r\n${part(['Content-Disposition: form-data; name="a'], 'x')}\r\n--b--`,
      /unterminated quoted/
    ],
  ];
  for (const [contentType, body, message] of cases) {
    assert.throws(
        () => parseMultipart(
            Buffer.from(body),
            contentType === null ? 'multipart/form-data; boundary=b' : contentType),
        (error) => error instanceof MultipartError && message.test(error.message), String(message));
  }
});
