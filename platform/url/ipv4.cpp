#include "url/ipv4.hpp"

#include <array>
#include <charconv>
#include <optional>

#include "url/code_points.hpp"

namespace url {
namespace {

using code_points::hex_value;
using code_points::is_ascii_digit;
using code_points::is_ascii_hex_digit;

// Larger than any value that a part may take, so that overlong parts still fail the range checks
// of the IPv4 parser without the arithmetic overflowing.
constexpr uint64_t saturated = uint64_t{1} << 40;

// https://url.spec.whatwg.org/#ipv4-number-parser
// Whether the part was non-decimal only matters for validation errors, which we do not report.
std::optional<uint64_t> parse_ipv4_number(std::string_view input) {
  // 1. An empty part is no number.
  if (input.empty()) return std::nullopt;
  // 2-5. Pick the radix from the prefix and drop the prefix.
  int radix = 10;
  if (input.size() >= 2 && input[0] == '0' && (input[1] == 'x' || input[1] == 'X')) {
    input.remove_prefix(2);
    radix = 16;
  } else if (input.size() >= 2 && input[0] == '0') {
    input.remove_prefix(1);
    radix = 8;
  }
  // 6. A bare prefix is zero.
  if (input.empty()) return 0;
  // 7-8. Every remaining code point must be a digit of the radix.
  uint64_t value = 0;
  for (char ch : input) {
    const auto c = static_cast<unsigned char>(ch);
    int digit;
    if (radix == 16 && is_ascii_hex_digit(c)) {
      digit = hex_value(c);
    } else if (radix == 10 && is_ascii_digit(c)) {
      digit = c - '0';
    } else if (radix == 8 && c >= '0' && c <= '7') {
      digit = c - '0';
    } else {
      return std::nullopt;
    }
    value = value >= saturated ? saturated : value * radix + digit;
  }
  // 9.
  return value;
}

}  // namespace

// https://url.spec.whatwg.org/#ends-in-a-number-checker
bool ends_in_a_number(std::string_view input) {
  // 1-2. Look at the last label, ignoring one trailing dot.
  if (!input.empty() && input.back() == '.') {
    if (input.size() == 1) return false;
    input.remove_suffix(1);
  }
  // 3. The last part.
  const size_t dot = input.rfind('.');
  const std::string_view last = dot == std::string_view::npos ? input : input.substr(dot + 1);
  // 4. All ASCII digits.
  if (!last.empty()) {
    bool all_digits = true;
    for (char ch : last) all_digits &= is_ascii_digit(static_cast<unsigned char>(ch));
    if (all_digits) return true;
  }
  // 5. Or any other form that the IPv4 number parser accepts, such as "0x1F".
  return parse_ipv4_number(last).has_value();
}

// https://url.spec.whatwg.org/#concept-ipv4-parser
std::expected<uint32_t, ParseError> parse_ipv4(std::string_view input) {
  // 1-2. Split on dots; one trailing empty part is allowed.
  std::array<std::string_view, 4> parts;
  size_t count = 0;
  if (!input.empty() && input.back() == '.') input.remove_suffix(1);
  size_t start = 0;
  while (true) {
    const size_t dot = input.find('.', start);
    const std::string_view part = input.substr(start, dot - start);
    // 3. More than four parts fail.
    if (count == parts.size()) return std::unexpected(ParseError::invalid_ipv4_address);
    parts[count++] = part;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // 4-5. Every part must be a number.
  std::array<uint64_t, 4> numbers{};
  for (size_t i = 0; i < count; ++i) {
    const std::optional<uint64_t> number = parse_ipv4_number(parts[i]);
    if (!number) return std::unexpected(ParseError::invalid_ipv4_address);
    numbers[i] = *number;
  }
  // 6-7. All parts but the last are single bytes.
  for (size_t i = 0; i + 1 < count; ++i) {
    if (numbers[i] > 255) return std::unexpected(ParseError::invalid_ipv4_address);
  }
  // 8. The last part fills the bytes that the others leave.
  const uint64_t last = numbers[count - 1];
  if (last >= (uint64_t{1} << (8 * (5 - count)))) {
    return std::unexpected(ParseError::invalid_ipv4_address);
  }
  // 9-13. Place the leading parts in the high bytes.
  uint64_t ipv4 = last;
  for (size_t i = 0; i + 1 < count; ++i) ipv4 += numbers[i] << (8 * (3 - i));
  return static_cast<uint32_t>(ipv4);
}

// https://url.spec.whatwg.org/#concept-ipv4-serializer
void append_ipv4(std::string& out, uint32_t address) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    char digits[4];
    const auto result = std::to_chars(digits, digits + sizeof digits, (address >> shift) & 0xFF);
    out.append(digits, result.ptr);
    if (shift != 0) out.push_back('.');
  }
}

}  // namespace url
