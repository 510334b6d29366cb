#pragma once

#include <string>
#include <string_view>

namespace shell {

// Percent-decodes `text` ("%" and two hex digits become that byte; any other "%" stays as it is)
// and reads the bytes as UTF-8, each ill-formed sequence replaced by U+FFFD, so the result is
// always valid UTF-8.
std::string percent_decode_utf8(std::string_view text);

}  // namespace shell
