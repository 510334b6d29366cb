#include "parse_error.hpp"

namespace url {

std::string_view error_name(ParseError error) {
  switch (error) {
    case ParseError::RelativeUrlWithoutBase:
      return "RelativeUrlWithoutBase";
    case ParseError::RelativeUrlWithOpaqueBase:
      return "RelativeUrlWithOpaqueBase";
    case ParseError::EmptyHost:
      return "EmptyHost";
    case ParseError::InvalidPort:
      return "InvalidPort";
    case ParseError::InvalidIpv4Address:
      return "InvalidIpv4Address";
    case ParseError::InvalidIpv6Address:
      return "InvalidIpv6Address";
    case ParseError::InvalidDomainCharacter:
      return "InvalidDomainCharacter";
    case ParseError::IdnaError:
      return "IdnaError";
    case ParseError::Overflow:
      return "Overflow";
  }
  return "UnknownParseError";
}

}  // namespace url
