#pragma once

#include <cstdint>
#include <string_view>

namespace url {

// Why a text does not parse as a URL. Each kind is one of the parser's failure points; the names
// are part of the program's user-visible messages, so error_name() spells them exactly.
enum class ParseError : uint8_t {
  // The input has no scheme and there is no base URL to resolve it against.
  relative_url_without_base,
  // The input has no scheme and the base URL has an opaque path (such as "mailto:x"), which
  // only a lone fragment can be resolved against.
  relative_url_with_opaque_base,
  // A scheme that requires a host has none, or credentials or a port come without a host.
  empty_host,
  // The port is not a decimal number or is above 65535.
  invalid_port,
  // The host ends in a number but is no valid IPv4 address.
  invalid_ipv4_address,
  // The bracketed host is no valid IPv6 address.
  invalid_ipv6_address,
  // The host holds a code point that hosts may not contain.
  invalid_domain_character,
  // International domain name processing rejects the host.
  idna_error,
  // The input is longer than the parser supports (4 GiB).
  overflow,
};

std::string_view error_name(ParseError error);

}  // namespace url
