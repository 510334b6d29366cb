#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "semver/semver.hpp"

namespace {

using semver::ParseErrorKind;
using semver::Part;

struct ValidCase {
  std::string_view text;
  semver::Version expected;
};

TEST(SemverParse, AcceptsValidVersions) {
  const ValidCase cases[] = {
      {"0.1.3", {0, 1, 3, "", ""}},
      {"0.0.0", {0, 0, 0, "", ""}},
      {"1.9.0", {1, 9, 0, "", ""}},
      {"10.20.30", {10, 20, 30, "", ""}},
      {"18446744073709551615.0.18446744073709551615", {UINT64_MAX, 0, UINT64_MAX, "", ""}},
      {"1.0.0-alpha", {1, 0, 0, "alpha", ""}},
      {"1.0.0-alpha.1", {1, 0, 0, "alpha.1", ""}},
      {"1.0.0-0.3.7", {1, 0, 0, "0.3.7", ""}},
      {"1.0.0-x.7.z.92", {1, 0, 0, "x.7.z.92", ""}},
      {"1.0.0-x-y-z.--", {1, 0, 0, "x-y-z.--", ""}},
      {"1.0.0-0a.00a", {1, 0, 0, "0a.00a", ""}},
      {"1.0.0-99999999999999999999999", {1, 0, 0, "99999999999999999999999", ""}},
      {"1.0.0+20130313144700", {1, 0, 0, "", "20130313144700"}},
      {"1.0.0+001.0002", {1, 0, 0, "", "001.0002"}},
      {"1.0.0-beta+exp.sha.5114f85", {1, 0, 0, "beta", "exp.sha.5114f85"}},
      {"1.0.0-rc.1+build.1-x", {1, 0, 0, "rc.1", "build.1-x"}},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const auto parsed = semver::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    EXPECT_EQ(*parsed, c.expected);
    EXPECT_EQ(semver::to_string(*parsed), c.text);
  }
}

struct InvalidCase {
  std::string_view text;
  semver::ParseError expected;
  std::string_view message;
};

TEST(SemverParse, RejectsInvalidVersionsWithTheirReason) {
  const InvalidCase cases[] = {
      {"", {ParseErrorKind::empty}, "empty string, expected a semver version"},
      {"1",
       {ParseErrorKind::unexpected_end, Part::minor, 1},
       "unexpected end of input while parsing minor version number"},
      {"1.2",
       {ParseErrorKind::unexpected_end, Part::patch, 3},
       "unexpected end of input while parsing patch version number"},
      {"1.2.",
       {ParseErrorKind::unexpected_end, Part::patch, 4},
       "unexpected end of input while parsing patch version number"},
      {"01.2.3",
       {ParseErrorKind::leading_zero, Part::major, 0},
       "invalid leading zero in major version number at offset 0"},
      {"1.02.3",
       {ParseErrorKind::leading_zero, Part::minor, 2},
       "invalid leading zero in minor version number at offset 2"},
      {"1.2.00",
       {ParseErrorKind::leading_zero, Part::patch, 4},
       "invalid leading zero in patch version number at offset 4"},
      {"1.2.3-01",
       {ParseErrorKind::leading_zero, Part::pre_release, 6},
       "invalid leading zero in pre-release version at offset 6"},
      {"1.2.3-a.00",
       {ParseErrorKind::leading_zero, Part::pre_release, 8},
       "invalid leading zero in pre-release version at offset 8"},
      {"1.2.3-",
       {ParseErrorKind::empty_identifier, Part::pre_release, 6},
       "empty identifier segment in pre-release version at offset 6"},
      {"1.2.3-a..b",
       {ParseErrorKind::empty_identifier, Part::pre_release, 8},
       "empty identifier segment in pre-release version at offset 8"},
      {"1.2.3-a.",
       {ParseErrorKind::empty_identifier, Part::pre_release, 8},
       "empty identifier segment in pre-release version at offset 8"},
      {"1.2.3-+b",
       {ParseErrorKind::empty_identifier, Part::pre_release, 6},
       "empty identifier segment in pre-release version at offset 6"},
      {"1.2.3+",
       {ParseErrorKind::empty_identifier, Part::build, 6},
       "empty identifier segment in build metadata at offset 6"},
      {"1.2.3+a.",
       {ParseErrorKind::empty_identifier, Part::build, 8},
       "empty identifier segment in build metadata at offset 8"},
      {"18446744073709551616.0.0",
       {ParseErrorKind::overflow, Part::major, 0},
       "value of major version number exceeds 18446744073709551615 at offset 0"},
      {"1.0.99999999999999999999",
       {ParseErrorKind::overflow, Part::patch, 4},
       "value of patch version number exceeds 18446744073709551615 at offset 4"},
      {"v1.2.3",
       {ParseErrorKind::unexpected_character, Part::major, 0, 'v'},
       "unexpected character 'v' in major version number at offset 0"},
      {" 1.2.3",
       {ParseErrorKind::unexpected_character, Part::major, 0, ' '},
       "unexpected character ' ' in major version number at offset 0"},
      {"1.2.3 ",
       {ParseErrorKind::unexpected_character, Part::patch, 5, ' '},
       "unexpected character ' ' in patch version number at offset 5"},
      {"1a.2.3",
       {ParseErrorKind::unexpected_character, Part::major, 1, 'a'},
       "unexpected character 'a' in major version number at offset 1"},
      {"1..3",
       {ParseErrorKind::unexpected_character, Part::minor, 2, '.'},
       "unexpected character '.' in minor version number at offset 2"},
      {"1.2.3.4",
       {ParseErrorKind::unexpected_character, Part::patch, 5, '.'},
       "unexpected character '.' in patch version number at offset 5"},
      {"1.2.-3",
       {ParseErrorKind::unexpected_character, Part::patch, 4, '-'},
       "unexpected character '-' in patch version number at offset 4"},
      {"1.2.3-a_b",
       {ParseErrorKind::unexpected_character, Part::pre_release, 7, '_'},
       "unexpected character '_' in pre-release version at offset 7"},
      {"1.2.3+a+b",
       {ParseErrorKind::unexpected_character, Part::build, 7, '+'},
       "unexpected character '+' in build metadata at offset 7"},
      {std::string_view("1.2.3\0", 6),
       {ParseErrorKind::unexpected_character, Part::patch, 5, '\0'},
       "unexpected character '\\x00' in patch version number at offset 5"},
      {"1.2.3-\xc3\xa9",
       {ParseErrorKind::unexpected_character, Part::pre_release, 6, '\xc3'},
       "unexpected character '\\xc3' in pre-release version at offset 6"},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const auto parsed = semver::parse(c.text);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error(), c.expected);
    EXPECT_EQ(parsed.error().message(), c.message);
  }
}

}  // namespace
