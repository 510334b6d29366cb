#pragma once

#include <string>
#include <string_view>

namespace url {

// The URL parser takes a string of Unicode scalar values; callers hand it UTF-8 bytes that may be
// ill-formed. Decoding them as the Encoding Standard's UTF-8 decoder does turns each maximal
// ill-formed subsequence into U+FFFD.
bool is_well_formed_utf8(std::string_view bytes);
std::string replace_ill_formed_utf8(std::string_view bytes);

}  // namespace url
