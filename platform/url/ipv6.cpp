#include "url/ipv6.hpp"

#include <optional>
#include <utility>

#include "url/code_points.hpp"

namespace url {
namespace {

using code_points::eof;
using code_points::hex_value;
using code_points::is_ascii_digit;
using code_points::is_ascii_hex_digit;

constexpr auto failure = std::unexpected(ParseError::invalid_ipv6_address);

}  // namespace

// https://url.spec.whatwg.org/#concept-ipv6-parser
std::expected<Ipv6Pieces, ParseError> parse_ipv6(std::string_view input) {
  size_t pointer = 0;
  const auto c = [&]() -> int {
    return pointer < input.size() ? static_cast<unsigned char>(input[pointer]) : eof;
  };
  const auto remaining_starts_with = [&](char ch) {
    return pointer + 1 < input.size() && input[pointer + 1] == ch;
  };

  // 1-4.
  Ipv6Pieces address{};
  size_t piece_index = 0;
  std::optional<size_t> compress;

  // 5. A leading "::" compresses from the start.
  if (c() == ':') {
    if (!remaining_starts_with(':')) return failure;
    pointer += 2;
    ++piece_index;
    compress = piece_index;
  }

  // 6. One piece per round.
  while (c() != eof) {
    // 6.1. Nine pieces are too many.
    if (piece_index == 8) return failure;
    // 6.2. "::" compresses here; only once.
    if (c() == ':') {
      if (compress) return failure;
      ++pointer;
      ++piece_index;
      compress = piece_index;
      continue;
    }
    // 6.3-6.4. Up to four hex digits.
    unsigned value = 0;
    size_t length = 0;
    while (length < 4 && is_ascii_hex_digit(c())) {
      value = value * 0x10 + hex_value(c());
      ++pointer;
      ++length;
    }
    // 6.5. A dot turns what was read into the first number of an embedded IPv4 address.
    if (c() == '.') {
      // 6.5.1-6.5.3. It needs digits before it and room for two pieces.
      if (length == 0) return failure;
      pointer -= length;
      if (piece_index > 6) return failure;
      // 6.5.4-6.5.5. Exactly four decimal numbers, each a byte without leading zeros.
      int numbers_seen = 0;
      while (c() != eof) {
        std::optional<unsigned> ipv4_piece;
        if (numbers_seen > 0) {
          if (c() == '.' && numbers_seen < 4) {
            ++pointer;
          } else {
            return failure;
          }
        }
        if (!is_ascii_digit(c())) return failure;
        while (is_ascii_digit(c())) {
          const unsigned number = static_cast<unsigned>(c() - '0');
          if (!ipv4_piece) {
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            return failure;
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return failure;
          ++pointer;
        }
        address[piece_index] = static_cast<uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      // 6.5.6-6.5.7.
      if (numbers_seen != 4) return failure;
      break;
    }
    // 6.6-6.7. A piece ends at a colon that something follows, or at the end.
    if (c() == ':') {
      ++pointer;
      if (c() == eof) return failure;
    } else if (c() != eof) {
      return failure;
    }
    // 6.8-6.9.
    address[piece_index] = static_cast<uint16_t>(value);
    ++piece_index;
  }

  // 7. Move the pieces after the compression to the end.
  if (compress) {
    size_t swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    // 8. Without compression all eight pieces must be given.
    return failure;
  }
  // 9.
  return address;
}

// https://url.spec.whatwg.org/#concept-ipv6-serializer
void append_ipv6(std::string& out, const Ipv6Pieces& address) {
  static constexpr char hex_digits[] = "0123456789abcdef";
  // 1-2. Compress the first longest run of two or more zero pieces.
  std::optional<size_t> compress;
  size_t longest = 1;
  for (size_t i = 0; i < 8;) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < 8 && address[end] == 0) ++end;
    if (end - i > longest) {
      longest = end - i;
      compress = i;
    }
    i = end;
  }
  // 3-5.
  bool ignore0 = false;
  for (size_t piece_index = 0; piece_index < 8; ++piece_index) {
    if (ignore0 && address[piece_index] == 0) continue;
    ignore0 = false;
    if (compress == piece_index) {
      out += piece_index == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    // Lower-case hex without leading zeros.
    const uint16_t piece = address[piece_index];
    bool leading = true;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const unsigned digit = (piece >> shift) & 0xF;
      if (leading && digit == 0 && shift != 0) continue;
      leading = false;
      out.push_back(hex_digits[digit]);
    }
    if (piece_index != 7) out.push_back(':');
  }
}

std::array<uint8_t, 16> to_bytes(const Ipv6Pieces& address) {
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < 8; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(address[i] >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(address[i] & 0xFF);
  }
  return bytes;
}

Ipv6Pieces to_pieces(const std::array<uint8_t, 16>& bytes) {
  Ipv6Pieces address{};
  for (size_t i = 0; i < 8; ++i) {
    address[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  }
  return address;
}

}  // namespace url
