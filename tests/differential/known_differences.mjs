// Where our parser and Node's built-in URL (Node 20, which bundles ada 2.9) may legitimately
// disagree. Each rule recognises one kind of difference and checks that our result is the one the
// rule predicts, so a difference is explained only when our side is right for a stated reason.

const components = ['protocol', 'username', 'password', 'host', 'port', 'search', 'hash'];

function sameExceptPathname(node, ours) {
  return components.every((name) => node[name] === ours[name]);
}

const isSpecial =
    (protocol) => ['ftp:', 'file:', 'http:', 'https:', 'ws:', 'wss:'].includes(protocol);
const isSingleDot = (s) => s === '.' || s.toLowerCase() === '%2e';
const isDoubleDot = (s) => ['..', '.%2e', '%2e.', '%2e%2e'].includes(s.toLowerCase());

// The path state's handling of "." and ".." segments, applied to an already encoded pathname.
export function resolveDotSegments(pathname) {
  if (!pathname.startsWith('/')) return pathname;
  const segments = pathname.slice(1).split('/');
  const out = [];
  segments.forEach((segment, i) => {
    const last = i === segments.length - 1;
    if (isDoubleDot(segment)) {
      out.pop();
      if (last) out.push('');
    } else if (isSingleDot(segment)) {
      if (last) out.push('');
    } else {
      out.push(segment);
    }
  });
  return '/' + out.join('/');
}

// The origin that our rule gives a blob URL: the origin of the URL in its path, whatever that
// URL's scheme; nested blob URLs are followed.
function blobInnerOrigin(href) {
  let current = new URL(href);
  while (current.protocol === 'blob:') current = new URL(current.pathname);
  return current.protocol === 'blob:' ? 'null' : current.origin;
}

export const knownDifferences = [
  {
    name: 'blob origin',
    why: 'our rule gives a blob URL the origin of the URL in its path whatever its scheme ' +
        '(ftp, ws, wss, nested blob); the current URL Standard, and Node, give those an opaque ' +
        'origin and follow only http and https',
    applies: ({node, ours}) => {
      if (node.failure || ours.failure || node.href !== ours.href) return false;
      if (!ours.href.toLowerCase().startsWith('blob:')) return false;
      try {
        return node.origin === 'null' && blobInnerOrigin(ours.href) === ours.origin;
      } catch {
        return false;
      }
    },
  },
  {
    name: 'Node leaves dot segments',
    why:
        'Node 20\'s ada leaves \'.\' and \'..\' segments unresolved in a path that has a segment ' +
        'starting with \'.\' after its first, e.g. http://h/a/.x/.. stays as it is',
    applies: ({node, ours}) => !node.failure && !ours.failure && sameExceptPathname(node, ours) &&
        node.pathname !== ours.pathname && /\/(\.|%2e)[^/]/i.test(node.pathname) &&
        resolveDotSegments(node.pathname) === ours.pathname,
  },
  {
    name: 'Node drops the last empty segment',
    why:
        'Node 20\'s ada drops the empty segment that a final \'..\' leaves in a non-special path ' +
        'that it empties: sc:/.. gives sc: instead of sc:/',
    applies: ({node, ours}) => !node.failure && !ours.failure && sameExceptPathname(node, ours) &&
        !isSpecial(ours.protocol) && ours.pathname === '/' && node.pathname === '',
  },
  {
    name: 'Node resolves against an opaque base',
    why: 'Node 20\'s ada resolves a scheme-less input that holds a \'#\' later on against a base ' +
        'with an opaque path (about:blank, sc:x); only an input that starts with "#" can be, ' +
        'and Node itself refuses the same input without its fragment',
    applies: ({input, base, node, ours}) => {
      if (node.failure || ours.failure !== 'RelativeUrlWithOpaqueBase') return false;
      const hash = input.indexOf('#');
      if (hash < 0) return false;
      try {
        new URL(input.slice(0, hash), base);
        return false;
      } catch {
        return true;
      }
    },
  },
  {
    name: 'ASCII-only punycode label',
    why: 'a label "xn--" whose punycode part has no encoded code points (xn--abc-) decodes to ' +
        'ASCII only and cannot round-trip; ICU rejects it, as UTS #46 does since Unicode 15.1, ' +
        'while Node 20\'s ada accepts it',
    applies: ({node, ours}) => !node.failure && ours.failure === 'IdnaError' &&
        node.hostname.split('.').some((label) => /^xn--[\x00-\x7f]*-$/i.test(label)),
  },
];

export function explain(difference) {
  return knownDifferences.find((rule) => rule.applies(difference));
}
