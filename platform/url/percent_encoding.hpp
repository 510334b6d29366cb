#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace url {

// https://url.spec.whatwg.org/#percent-encoded-bytes
// A percent-encode set as a 256-entry table over bytes. Every set contains all code points above
// U+007E, so encoding a UTF-8 string byte by byte is the same as UTF-8 percent-encoding it code
// point by code point.
class PercentEncodeSet {
 public:
  constexpr PercentEncodeSet(const PercentEncodeSet& base, std::initializer_list<char> extra)
      : members_(base.members_) {
    for (char c : extra) members_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(unsigned char byte) const { return members_[byte]; }

  // https://url.spec.whatwg.org/#c0-control-percent-encode-set
  static constexpr PercentEncodeSet c0_control() { return PercentEncodeSet(); }

 private:
  constexpr PercentEncodeSet() {
    for (int b = 0; b < 256; ++b) members_[b] = b <= 0x1F || b > 0x7E;
  }
  std::array<bool, 256> members_{};
};

inline constexpr PercentEncodeSet c0_control_set = PercentEncodeSet::c0_control();
// https://url.spec.whatwg.org/#fragment-percent-encode-set
inline constexpr PercentEncodeSet fragment_set{c0_control_set, {' ', '"', '<', '>', '`'}};
// https://url.spec.whatwg.org/#query-percent-encode-set
inline constexpr PercentEncodeSet query_set{c0_control_set, {' ', '"', '#', '<', '>'}};
// https://url.spec.whatwg.org/#special-query-percent-encode-set
inline constexpr PercentEncodeSet special_query_set{query_set, {'\''}};
// https://url.spec.whatwg.org/#path-percent-encode-set
inline constexpr PercentEncodeSet path_set{query_set, {'?', '`', '{', '}'}};
// https://url.spec.whatwg.org/#userinfo-percent-encode-set
inline constexpr PercentEncodeSet userinfo_set{path_set,
                                               {'/', ':', ';', '=', '@', '[', '\\', ']', '^', '|'}};

// Appends `bytes` to `out`, writing each byte of `set` as "%XX" (upper-case hex).
void append_percent_encoded(std::string& out, std::string_view bytes, const PercentEncodeSet& set);

// https://url.spec.whatwg.org/#percent-decode
std::string percent_decode(std::string_view input);

}  // namespace url
