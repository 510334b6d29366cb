#include "shell/local_protocol/percent_decoding.hpp"

#include <unicode/utf8.h>

#include <cstdint>
#include <optional>

namespace shell {
namespace {

std::optional<unsigned> hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        bytes.push_back(static_cast<char>(*high << 4 | *low));
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

// ICU's U8_NEXT steps over one maximal ill-formed subpart at a time, so each gets one U+FFFD, as
// the Encoding Standard's UTF-8 decoder does.
std::string replace_ill_formed_utf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t length = bytes.size();
  std::string text;
  text.reserve(length);
  std::size_t i = 0;
  while (i < length) {
    const std::size_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      text += "\xEF\xBF\xBD";
    } else {
      text.append(bytes.substr(start, i - start));
    }
  }
  return text;
}

}  // namespace

std::string percent_decode_utf8(std::string_view text) {
  return replace_ill_formed_utf8(percent_decode(text));
}

}  // namespace shell
