#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "url/parse_error.hpp"

namespace url {

// https://url.spec.whatwg.org/#concept-domain-to-ascii with beStrict false.
// `domain` is well-formed UTF-8. Appends the ASCII domain to `out`; fails with IdnaError when
// UTS #46 processing rejects it or leaves nothing, and with InvalidDomainCharacter when the
// result holds a forbidden domain code point.
std::expected<void, ParseError> append_domain_to_ascii(std::string& out, std::string_view domain);

}  // namespace url
