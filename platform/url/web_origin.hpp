#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "url/host.hpp"
#include "url/url_record.hpp"

namespace url {

// https://html.spec.whatwg.org/multipage/browsers.html#concept-origin
// The hosts that a tuple origin can have: only http, https, ws, wss and ftp URLs give tuples, and
// their hosts are never opaque or empty.
using OriginHost = std::variant<Domain, Ipv4Address, Ipv6Address>;

struct TupleOrigin {
  std::string scheme;  // lower case, as the parser leaves it
  OriginHost host;
  uint16_t port = 0;  // the URL's port, or the scheme's default port when it gives none
  friend bool operator==(const TupleOrigin&, const TupleOrigin&) = default;
};

// An origin that equals only itself: its identity is drawn once from a process-wide counter.
struct OpaqueOrigin {
  uint64_t identity = 0;
  friend bool operator==(const OpaqueOrigin&, const OpaqueOrigin&) = default;
};

// Two origins are the same when both are tuples with equal parts, or both are one and the same
// opaque origin. Copies of an opaque origin keep its identity and so stay equal to it.
struct WebOrigin {
  std::variant<TupleOrigin, OpaqueOrigin> value;

  bool is_opaque() const { return std::holds_alternative<OpaqueOrigin>(value); }
  // The tuple, or null for an opaque origin.
  const TupleOrigin* tuple() const { return std::get_if<TupleOrigin>(&value); }
  // The identity of an opaque origin, none for a tuple.
  std::optional<uint64_t> opaque_identity() const {
    const auto* opaque = std::get_if<OpaqueOrigin>(&value);
    return opaque ? std::optional<uint64_t>(opaque->identity) : std::nullopt;
  }
  friend bool operator==(const WebOrigin&, const WebOrigin&) = default;
};

// https://html.spec.whatwg.org/multipage/browsers.html#same-origin
// Both the one and the same opaque origin, or both tuples whose ports, schemes and hosts are
// equal. Nothing is folded or resolved: a domain host never matches an IP-address host.
bool same_origin(const WebOrigin& a, const WebOrigin& b);

// A new opaque origin, unequal to every origin made before.
WebOrigin new_opaque_origin();

// The origin of a URL: a tuple for http, https, ws, wss and ftp; for blob the origin of the URL
// that its path holds, whatever that URL's scheme, or a new opaque origin when the path does not
// parse; a new opaque origin for every other scheme.
WebOrigin origin_of(const Url& url);

// https://html.spec.whatwg.org/multipage/browsers.html#ascii-serialisation-of-an-origin
// "scheme://host" with ":port" unless it is the scheme's default; "null" for an opaque origin.
std::string serialize(const WebOrigin& origin);

}  // namespace url
