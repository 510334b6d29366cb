#pragma once

// Semantic Versioning 2.0.0 (https://semver.org/): parsing of version texts.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <ostream>
#include <string>
#include <string_view>

namespace semver {

// A parsed version. The pre-release and build-metadata parts are kept as the dot-separated text
// that followed "-" and "+" (without those signs), already checked identifier by identifier;
// each is empty when the version has none.
struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;
  std::string build;
  friend bool operator==(const Version&, const Version&) = default;
};

// The part of the version text a parse error was found in.
enum class Part { major, minor, patch, pre_release, build };

enum class ParseErrorKind {
  empty,                 // the text is empty
  unexpected_end,        // the text ends where a number or identifier must follow
  unexpected_character,  // a character that may not stand where it stands
  leading_zero,          // a numeric identifier with a leading zero, such as "01"
  empty_identifier,      // an empty dot-separated identifier, such as in "1.0.0-a..b"
  overflow,              // a number of the version core above 18446744073709551615
};

struct ParseError {
  ParseErrorKind kind = ParseErrorKind::empty;
  Part part = Part::major;
  std::size_t offset = 0;  // byte offset in the text where the fault lies
  char character = '\0';   // the offending character, for unexpected_character

  // The text shown to the user, for example
  // "invalid leading zero in minor version number at offset 2".
  std::string message() const;
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

std::ostream& operator<<(std::ostream& out, const ParseError& error);

std::expected<Version, ParseError> parse(std::string_view text);

// The version in its canonical text form, which parse() reads back to an equal Version.
std::string to_string(const Version& version);

}  // namespace semver
