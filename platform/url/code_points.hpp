/*
 * Constexpr ASCII-only predicates and helpers that classify code points and bytes, and recognise
 * Windows drive letters in strings; none of them keeps state.
 */
#pragma once

#include <string_view>

// Classes of code points that the URL parser switches on. The parser works on UTF-8 bytes, and
// every class below is ASCII-only, so a byte of a multi-byte sequence never falls into one.
namespace url::code_points {

// The -1 sentinel lies outside every range tested below, so each int-taking predicate returns
// false for it.
inline constexpr int eof = -1;

constexpr bool is_ascii_digit(int c) {
  return c >= '0' && c <= '9';
}
constexpr bool is_ascii_upper_alpha(int c) {
  return c >= 'A' && c <= 'Z';
}
constexpr bool is_ascii_lower_alpha(int c) {
  return c >= 'a' && c <= 'z';
}
constexpr bool is_ascii_alpha(int c) {
  return is_ascii_upper_alpha(c) || is_ascii_lower_alpha(c);
}
constexpr bool is_ascii_alphanumeric(int c) {
  return is_ascii_alpha(c) || is_ascii_digit(c);
}
constexpr bool is_ascii_hex_digit(int c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The cast keeps bytes at or above 0x80 from reading as negative; only 'A' to 'Z' are shifted,
// e.g. 'Q' becomes 'q', and every other byte passes through unchanged.
constexpr char to_ascii_lower(char c) {
  return is_ascii_upper_alpha(static_cast<unsigned char>(c)) ? static_cast<char>(c + ('a' - 'A'))
                                                             : c;
}
// Expects a hex digit: anything that is not a decimal digit or 'a' to 'f' gets the uppercase
// formula, e.g. 'F' gives 15.
constexpr int hex_value(int c) {
  if (is_ascii_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Covers the C0 controls 0x00 to 0x1F plus space 0x20.
constexpr bool is_c0_control_or_space(unsigned char c) {
  return c <= 0x20;
}
constexpr bool is_ascii_tab_or_newline(unsigned char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

// https://url.spec.whatwg.org/#forbidden-host-code-point
constexpr bool is_forbidden_host_code_point(unsigned char c) {
  switch (c) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

// https://url.spec.whatwg.org/#forbidden-domain-code-point
constexpr bool is_forbidden_domain_code_point(unsigned char c) {
  // Adds every remaining C0 control, '%' and DEL (0x7F) to the host set.
  return is_forbidden_host_code_point(c) || c <= 0x1F || c == '%' || c == 0x7F;
}

// https://url.spec.whatwg.org/#windows-drive-letter: an ASCII alpha followed by ":" or "|"; the
// normalized form has ":".
constexpr bool is_windows_drive_letter(std::string_view s) {
  return s.size() == 2 && is_ascii_alpha(static_cast<unsigned char>(s[0])) &&
         (s[1] == ':' || s[1] == '|');
}
constexpr bool is_normalized_windows_drive_letter(std::string_view s) {
  return is_windows_drive_letter(s) && s[1] == ':';
}

// https://url.spec.whatwg.org/#start-with-a-windows-drive-letter
constexpr bool starts_with_windows_drive_letter(std::string_view s) {
  // The drive letter must be the whole string or be followed by a delimiter, e.g. "C:" and "C:/x"
  // give true, "C:x" gives false.
  if (s.size() < 2 || !is_windows_drive_letter(s.substr(0, 2))) return false;
  if (s.size() == 2) return true;
  const char third = s[2];
  return third == '/' || third == '\\' || third == '?' || third == '#';
}

}  // namespace url::code_points
