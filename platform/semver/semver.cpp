#include "semver/semver.hpp"

#include <limits>

namespace semver {
namespace {

std::string_view part_name(Part part) {
  switch (part) {
    case Part::major:
      return "major version number";
    case Part::minor:
      return "minor version number";
    case Part::patch:
      return "patch version number";
    case Part::pre_release:
      return "pre-release version";
    case Part::build:
      return "build metadata";
  }
  return "version";
}

std::string quoted(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string{'\'', c, '\''};
  constexpr char digits[] = "0123456789abcdef";
  return std::string{'\'', '\\', 'x', digits[byte >> 4], digits[byte & 0xf], '\''};
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_identifier_character(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::expected<Version, ParseError> version() {
    if (text_.empty()) return std::unexpected(ParseError{ParseErrorKind::empty});
    Version v;
    auto major = numeric(Part::major);
    if (!major) return std::unexpected(major.error());
    v.major = *major;
    if (auto dot = expect_dot(Part::major, Part::minor); !dot) return std::unexpected(dot.error());
    auto minor = numeric(Part::minor);
    if (!minor) return std::unexpected(minor.error());
    v.minor = *minor;
    if (auto dot = expect_dot(Part::minor, Part::patch); !dot) return std::unexpected(dot.error());
    auto patch = numeric(Part::patch);
    if (!patch) return std::unexpected(patch.error());
    v.patch = *patch;

    if (at_end()) return v;
    if (peek() == '-') {
      ++pos_;
      auto pre = identifiers(Part::pre_release);
      if (!pre) return std::unexpected(pre.error());
      v.pre = *pre;
      if (at_end()) return v;
    }
    if (peek() == '+') {
      ++pos_;
      auto build = identifiers(Part::build);
      if (!build) return std::unexpected(build.error());
      v.build = *build;
      if (at_end()) return v;
    }
    // The identifier lists stop only at their end or, for the pre-release, at "+".
    return std::unexpected(unexpected_character(Part::patch));
  }

 private:
  bool at_end() const { return pos_ == text_.size(); }
  char peek() const { return text_[pos_]; }

  ParseError unexpected_character(Part part) const {
    return ParseError{ParseErrorKind::unexpected_character, part, pos_, peek()};
  }

  std::expected<void, ParseError> expect_dot(Part current, Part next) {
    if (at_end()) return std::unexpected(ParseError{ParseErrorKind::unexpected_end, next, pos_});
    if (peek() != '.') return std::unexpected(unexpected_character(current));
    ++pos_;
    return {};
  }

  // A numeric identifier of the version core: "0", or digits that do not begin with "0".
  std::expected<std::uint64_t, ParseError> numeric(Part part) {
    if (at_end()) return std::unexpected(ParseError{ParseErrorKind::unexpected_end, part, pos_});
    if (!is_digit(peek())) return std::unexpected(unexpected_character(part));
    const std::size_t start = pos_;
    std::uint64_t value = 0;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    bool overflowed = false;
    while (!at_end() && is_digit(peek())) {
      const auto digit = static_cast<std::uint64_t>(peek() - '0');
      if (value > (max - digit) / 10) overflowed = true;
      value = value * 10 + digit;
      ++pos_;
    }
    if (pos_ - start > 1 && text_[start] == '0') {
      return std::unexpected(ParseError{ParseErrorKind::leading_zero, part, start});
    }
    if (overflowed) return std::unexpected(ParseError{ParseErrorKind::overflow, part, start});
    return value;
  }

  // Dot-separated identifiers up to "+" (pre-release only) or the end. Numeric identifiers of
  // the pre-release part may not have leading zeros; build metadata may.
  std::expected<std::string, ParseError> identifiers(Part part) {
    const std::size_t start = pos_;
    while (true) {
      const std::size_t identifier_start = pos_;
      bool all_digits = true;
      while (!at_end() && is_identifier_character(peek())) {
        all_digits = all_digits && is_digit(peek());
        ++pos_;
      }
      const std::size_t length = pos_ - identifier_start;
      if (length == 0) {
        const bool separator_follows =
            at_end() || peek() == '.' || (part == Part::pre_release && peek() == '+');
        if (!separator_follows) return std::unexpected(unexpected_character(part));
        return std::unexpected(ParseError{ParseErrorKind::empty_identifier, part, pos_});
      }
      if (part == Part::pre_release && all_digits && length > 1 && text_[identifier_start] == '0') {
        return std::unexpected(ParseError{ParseErrorKind::leading_zero, part, identifier_start});
      }
      if (at_end() || peek() != '.') break;
      ++pos_;
    }
    if (!at_end() && !(part == Part::pre_release && peek() == '+')) {
      return std::unexpected(unexpected_character(part));
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string ParseError::message() const {
  const std::string at = " at offset " + std::to_string(offset);
  const std::string name(part_name(part));
  switch (kind) {
    case ParseErrorKind::empty:
      return "empty string, expected a semver version";
    case ParseErrorKind::unexpected_end:
      return "unexpected end of input while parsing " + name;
    case ParseErrorKind::unexpected_character:
      return "unexpected character " + quoted(character) + " in " + name + at;
    case ParseErrorKind::leading_zero:
      return "invalid leading zero in " + name + at;
    case ParseErrorKind::empty_identifier:
      return "empty identifier segment in " + name + at;
    case ParseErrorKind::overflow:
      return "value of " + name + " exceeds 18446744073709551615" + at;
  }
  return "invalid semver version";
}

std::ostream& operator<<(std::ostream& out, const ParseError& error) {
  return out << error.message();
}

std::expected<Version, ParseError> parse(std::string_view text) {
  return Parser(text).version();
}

std::string to_string(const Version& version) {
  std::string text = std::to_string(version.major) + '.' + std::to_string(version.minor) + '.' +
                     std::to_string(version.patch);
  if (!version.pre.empty()) text += '-' + version.pre;
  if (!version.build.empty()) text += '+' + version.build;
  return text;
}

}  // namespace semver
