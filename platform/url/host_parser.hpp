#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "url/parse_error.hpp"
#include "url/parsed_host.hpp"

namespace url {

// https://url.spec.whatwg.org/#concept-host-parser
// Parses `input` and appends the host's serialization to `out`. `is_opaque` is true for the
// hosts of non-special URLs.
std::expected<ParsedHost, ParseError> append_parsed_host(std::string& out, std::string_view input,
                                                         bool is_opaque);

}  // namespace url
