// A multipart/form-data body reader (RFC 7578 over the multipart syntax of RFC 2046), enough for
// what browsers send from an HTML form: text fields and files, each with its own part headers.

export class MultipartError extends Error {}

const crlf = Buffer.from('\r\n');
const headerEnd = Buffer.from('\r\n\r\n');

/** The boundary parameter of a multipart/form-data Content-Type, unquoted. */
export function boundaryOf(contentType) {
  if (!contentType) throw new MultipartError('the request has no Content-Type');
  const [type, params] = splitParameters(contentType);
  if (type.toLowerCase() !== 'multipart/form-data') {
    throw new MultipartError(`expected multipart/form-data, got ${type}`);
  }
  const boundary = params.get('boundary');
  if (boundary === undefined) throw new MultipartError('the Content-Type has no boundary');
  if (boundary.length < 1 || boundary.length > 70) {
    throw new MultipartError('the boundary must be 1 to 70 characters long');
  }
  return boundary;
}

/**
 * Splits `body` (a Buffer) into its parts. Returns {fields: [{name, value}], files: [{field,
 * filename, type, data}]} in the order of the body; a part with a filename parameter is a file,
 * even when the name is empty (a file input left empty sends such a part).
 */
export function parseMultipart(body, contentType) {
  const boundary = boundaryOf(contentType);
  const dashBoundary = Buffer.from(`--${boundary}`);
  const delimiter = Buffer.concat([crlf, dashBoundary]);

  // The first boundary may open the body or follow a preamble that ends in CRLF.
  let position;
  if (body.subarray(0, dashBoundary.length).equals(dashBoundary)) {
    position = dashBoundary.length;
  } else {
    const found = body.indexOf(delimiter);
    if (found < 0) throw new MultipartError('the body does not contain the boundary');
    position = found + delimiter.length;
  }

  const fields = [];
  const files = [];
  for (;;) {
    if (body.subarray(position, position + 2).toString('latin1') === '--') {
      return {fields, files};
    }
    position = skipTransportPadding(body, position);
    if (!body.subarray(position, position + 2).equals(crlf)) {
      throw new MultipartError('a boundary line does not end in CRLF');
    }
    position += 2;

    const headersEnd = body.indexOf(headerEnd, position);
    // A part without headers starts with the blank line right away.
    const noHeaders = body.subarray(position, position + 2).equals(crlf);
    if (!noHeaders && headersEnd < 0) throw new MultipartError('a part has unterminated headers');
    const headerText = noHeaders ? '' : body.subarray(position, headersEnd).toString('utf8');
    position = noHeaders ? position + 2 : headersEnd + 4;

    const next = body.indexOf(delimiter, position);
    if (next < 0) throw new MultipartError('the body ends before the closing boundary');
    const data = body.subarray(position, next);
    position = next + delimiter.length;

    const headers = parseHeaders(headerText);
    const disposition = headers.get('content-disposition');
    if (!disposition) throw new MultipartError('a part has no Content-Disposition');
    const [kind, params] = splitParameters(disposition);
    if (kind.toLowerCase() !== 'form-data') {
      throw new MultipartError(`a part's disposition is ${kind}, not form-data`);
    }
    const name = params.get('name');
    if (name === undefined) throw new MultipartError('a part has no name');
    const filename = params.get('filename*') ?? params.get('filename');
    if (filename === undefined) {
      fields.push({name, value: data.toString('utf8')});
    } else {
      files.push({
        field: name,
        filename,
        type: headers.get('content-type') ?? 'text/plain',
        data: Buffer.from(data),
      });
    }
  }
}

function skipTransportPadding(body, position) {
  while (body[position] === 0x20 || body[position] === 0x09) position++;
  return position;
}

function parseHeaders(text) {
  const headers = new Map();
  if (text === '') return headers;
  for (const line of text.split('\r\n')) {
    const colon = line.indexOf(':');
    if (colon <= 0) throw new MultipartError(`a part header line has no name: ${line}`);
    headers.set(line.slice(0, colon).trim().toLowerCase(), line.slice(colon + 1).trim());
  }
  return headers;
}

/**
 * Splits a header value of the form `value; key=token; key="quoted"` into its leading value and
 * a Map of lower-cased keys. Quoted strings may hold semicolons and backslash escapes; a key
 * ending in `*` holds an RFC 8187 extended value (charset'language'percent-encoded).
 */
function splitParameters(header) {
  const params = new Map();
  let index = header.indexOf(';');
  const value = (index < 0 ? header : header.slice(0, index)).trim();
  while (index >= 0 && index < header.length) {
    index++;
    while (header[index] === ' ' || header[index] === '\t') index++;
    const equals = header.indexOf('=', index);
    if (equals < 0) break;
    const key = header.slice(index, equals).trim().toLowerCase();
    index = equals + 1;
    let paramValue;
    if (header[index] === '"') {
      paramValue = '';
      index++;
      while (index < header.length && header[index] !== '"') {
        if (header[index] === '\\' && index + 1 < header.length) index++;
        paramValue += header[index++];
      }
      if (header[index] !== '"') throw new MultipartError(`unterminated quoted value for ${key}`);
      index = header.indexOf(';', index + 1);
    } else {
      const end = header.indexOf(';', index);
      paramValue = (end < 0 ? header.slice(index) : header.slice(index, end)).trim();
      index = end;
    }
    params.set(key, key.endsWith('*') ? decodeExtendedValue(paramValue) : paramValue);
    if (index < 0) break;
  }
  return [value, params];
}

function decodeExtendedValue(text) {
  const match = /^([^']*)'[^']*'(.*)$/.exec(text);
  if (!match) throw new MultipartError(`malformed extended parameter value: ${text}`);
  if (match[1].toLowerCase() !== 'utf-8') {
    throw new MultipartError(`unsupported charset in extended parameter: ${match[1]}`);
  }
  try {
    return decodeURIComponent(match[2]);
  } catch {
    throw new MultipartError(`malformed percent-encoding in extended parameter: ${text}`);
  }
}
