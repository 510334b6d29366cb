#include "url/utf8.hpp"

#include <unicode/utf8.h>

#include <cstdint>

namespace url {
namespace {

const uint8_t* as_bytes(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

}  // namespace

bool is_well_formed_utf8(std::string_view bytes) {
  const uint8_t* s = as_bytes(bytes);
  size_t i = 0;
  const size_t length = bytes.size();
  while (i < length) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string replace_ill_formed_utf8(std::string_view bytes) {
  static constexpr char replacement_character[] = "\xEF\xBF\xBD";
  const uint8_t* s = as_bytes(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  size_t i = 0;
  const size_t length = bytes.size();
  while (i < length) {
    const size_t start = i;
    UChar32 c;
    // ICU advances past exactly one maximal subpart of an ill-formed sequence, the same unit the
    // Encoding Standard replaces.
    U8_NEXT(s, i, length, c);
    if (c < 0) {
      out.append(replacement_character, 3);
    } else {
      out.append(bytes.data() + start, i - start);
    }
  }
  return out;
}

}  // namespace url
