#pragma once

#include <string>
#include <string_view>

namespace url {

// Steps 1-3 of the basic URL parser on raw UTF-8: ill-formed UTF-8 becomes U+FFFD, leading and
// trailing C0 controls and spaces are cut, and ASCII tabs and newlines are removed. Returns the
// text to parse, a view of `input` when nothing had to be removed, otherwise of `storage`.
std::string_view preprocess_input(std::string_view input, std::string& storage);

}  // namespace url
