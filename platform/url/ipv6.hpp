#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "url/parse_error.hpp"

namespace url {

using Ipv6Pieces = std::array<uint16_t, 8>;

// https://url.spec.whatwg.org/#concept-ipv6-parser
// `input` is the text between the brackets.
std::expected<Ipv6Pieces, ParseError> parse_ipv6(std::string_view input);

// https://url.spec.whatwg.org/#concept-ipv6-serializer (without the brackets)
void append_ipv6(std::string& out, const Ipv6Pieces& address);

std::array<uint8_t, 16> to_bytes(const Ipv6Pieces& address);
Ipv6Pieces to_pieces(const std::array<uint8_t, 16>& bytes);

}  // namespace url
