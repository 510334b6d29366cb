#pragma once

#include <cstdint>
#include <string_view>

namespace url {

// Why a text does not parse as a URL. Each kind is one of the parser's failure points; the names
// are part of the program's user-visible messages, so error_name() spells them exactly.
enum class ParseError : uint8_t {
  // The input has no scheme and there is no base URL to resolve it against.
  RelativeUrlWithoutBase,
  // The input has no scheme and the base URL has an opaque path (such as "mailto:x"), which
  // only a lone fragment can be resolved against.
  RelativeUrlWithOpaqueBase,
  // A scheme that requires a host has none, or credentials or a port come without a host.
  EmptyHost,
  // The port is not a decimal number or is above 65535.
  InvalidPort,
  // The host ends in a number but is no valid IPv4 address.
  InvalidIpv4Address,
  // The bracketed host is no valid IPv6 address.
  InvalidIpv6Address,
  // The host holds a code point that hosts may not contain.
  InvalidDomainCharacter,
  // International domain name processing rejects the host.
  IdnaError,
  // The input is longer than the parser supports (4 GiB).
  Overflow,
};

std::string_view error_name(ParseError error);

}  // namespace url
