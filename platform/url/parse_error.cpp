#include "url/parse_error.hpp"

namespace url {

std::string_view error_name(ParseError error) {
  switch (error) {
    case ParseError::relative_url_without_base:
      return "RelativeUrlWithoutBase";
    case ParseError::relative_url_with_opaque_base:
      return "RelativeUrlWithOpaqueBase";
    case ParseError::empty_host:
      return "EmptyHost";
    case ParseError::invalid_port:
      return "InvalidPort";
    case ParseError::invalid_ipv4_address:
      return "InvalidIpv4Address";
    case ParseError::invalid_ipv6_address:
      return "InvalidIpv6Address";
    case ParseError::invalid_domain_character:
      return "InvalidDomainCharacter";
    case ParseError::idna_error:
      return "IdnaError";
    case ParseError::overflow:
      return "Overflow";
  }
  return "UnknownParseError";
}

}  // namespace url
