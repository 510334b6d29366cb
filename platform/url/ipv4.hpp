#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "url/parse_error.hpp"

namespace url {

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input);

// https://url.spec.whatwg.org/#concept-ipv4-parser
// Accepts one to four parts in decimal, octal ("0" prefix) or hex ("0x" prefix), the last part
// filling the remaining bytes, as in "0x7f.1" for 127.0.0.1.
std::expected<uint32_t, ParseError> parse_ipv4(std::string_view input);

// https://url.spec.whatwg.org/#concept-ipv4-serializer
void append_ipv4(std::string& out, uint32_t address);

}  // namespace url
