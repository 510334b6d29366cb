#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace url {

// https://url.spec.whatwg.org/#hosts-(domains-and-ip-addresses)
// A host as the URL parser leaves it: already lower-cased, mapped and punycoded where it is a
// domain, so comparing two hosts is comparing their values.

// An ASCII domain after domain-to-ASCII, e.g. "xn--nxasmq6b.example".
struct Domain {
  std::string name;
  friend bool operator==(const Domain&, const Domain&) = default;
};

struct Ipv4Address {
  uint32_t value = 0;
  friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// The 128-bit address as 16 bytes in network order.
struct Ipv6Address {
  std::array<uint8_t, 16> bytes{};
  friend bool operator==(const Ipv6Address&, const Ipv6Address&) = default;
};

// The host of a non-special URL such as "git://host": kept as written, percent-encoded.
struct OpaqueHost {
  std::string text;
  friend bool operator==(const OpaqueHost&, const OpaqueHost&) = default;
};

// The host of "file:///x" or "sc:///x": present but empty.
struct EmptyHost {
  friend bool operator==(const EmptyHost&, const EmptyHost&) = default;
};

using Host = std::variant<Domain, Ipv4Address, Ipv6Address, OpaqueHost, EmptyHost>;

// The host serializer: a domain or opaque host as it stands, IPv4 dotted-decimal, IPv6 in
// brackets with the longest run of zero pieces compressed.
std::string serialize(const Host& host);

}  // namespace url
