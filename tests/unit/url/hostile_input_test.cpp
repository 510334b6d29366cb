// Input that is broken or huge parses to a sound result or fails with a kind; it never crashes.

#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

using namespace std::string_literals;

TEST(HostileInput, IllFormedUtf8ReadsAsReplacementCharacters) {
  struct Case {
    std::string input;
    const char* href;
  };
  const Case cases[] = {
      {"https://h/a\x80z", "https://h/a%EF%BF%BDz"},
      // A truncated sequence is one U+FFFD, then the next code point stands.
      {"https://h/\xE2\x82z", "https://h/%EF%BF%BDz"},
      // An encoded surrogate is three maximal subparts.
      {"https://h/?\xED\xA0\x80", "https://h/?%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
      {"https://h/#\xF4\x90\x80\x80", "https://h/#%EF%BF%BD%EF%BF%BD%EF%BF%BD%EF%BF%BD"},
      {"sc:\xC0\xAF", "sc:%EF%BF%BD%EF%BF%BD"},
  };
  for (const Case& c : cases) {
    const auto parsed = url::parse(c.input);
    ASSERT_TRUE(parsed) << c.href;
    EXPECT_EQ(parsed->href(), c.href);
  }
  // In a host the replacement character is no valid domain.
  EXPECT_EQ(url::parse("https://a\xFF.example/").error(), url::ParseError::idna_error);
  EXPECT_EQ(url::parse("https://a%FF.example/").error(), url::ParseError::idna_error);
}

TEST(HostileInput, EmbeddedNulls) {
  EXPECT_EQ(url::parse("https://h/a\0b?c\0d#e\0f"s)->href(), "https://h/a%00b?c%00d#e%00f");
  EXPECT_EQ(url::parse("https://a\0b/"s).error(), url::ParseError::invalid_domain_character);
  EXPECT_EQ(url::parse("sc://a\0b/"s).error(), url::ParseError::invalid_domain_character);
  // Leading and trailing C0 controls, NUL among them, are cut.
  EXPECT_EQ(url::parse("\0\x01 https://h/ \0"s)->href(), "https://h/");
}

TEST(HostileInput, TenMegabyteComponents) {
  const std::string big(10'000'000, 'a');
  const auto path = url::parse("https://h/" + big);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->pathname().size(), big.size() + 1);

  const auto query = url::parse("https://h/?" + std::string(10'000'000, ' ') + "x");
  ASSERT_TRUE(query);
  EXPECT_EQ(query->search().size(), 1 + 3 * 10'000'000 + 1);

  const auto host = url::parse("https://" + big + ".example/");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->hostname().size(), big.size() + 8);

  // ICU's domain processing takes time quadratic in the number of labels that it punycodes,
  // so this one stays at a hundred thousand.
  std::string idn;
  for (int i = 0; i < 100'000; ++i) idn += "\xC3\xBC.";
  const auto international = url::parse("https://" + idn + "example/");
  ASSERT_TRUE(international);
  EXPECT_TRUE(international->hostname().starts_with("xn--tda.xn--tda."));

  EXPECT_EQ(url::parse("https://h:" + std::string(10'000'000, '0') + "8080/")->port(), 8080);
  // Every "@" but the last belongs to the username.
  const auto at_signs = url::parse("https://" + std::string(10'000'000, '@') + "h/");
  ASSERT_TRUE(at_signs);
  EXPECT_EQ(at_signs->username().size(), 3 * (10'000'000 - 1));
  EXPECT_TRUE(at_signs->username().starts_with("%40%40"));
}

TEST(HostileInput, DeepDotSegments) {
  std::string climbing = "https://h/a/b";
  for (int i = 0; i < 100'000; ++i) climbing += "/..";
  EXPECT_EQ(url::parse(climbing)->href(), "https://h/");

  std::string relative;
  for (int i = 0; i < 100'000; ++i) relative += "../";
  const url::Url base = url::parse("file:///C:/dir/sub/file").value();
  EXPECT_EQ(url::parse(relative + "x", &base)->href(), "file:///C:/x");

  std::string down_and_up = "sc://h";
  for (int i = 0; i < 100'000; ++i) down_and_up += "/seg";
  for (int i = 0; i < 100'000; ++i) down_and_up += "/%2e%2E";
  EXPECT_EQ(url::parse(down_and_up)->href(), "sc://h/");
}

TEST(HostileInput, DeeplyNestedBlobUrls) {
  std::string nested;
  for (int i = 0; i < 2'000'000; ++i) nested += "blob:";
  const url::Url deep = url::parse(nested + "https://app.example/").value();
  EXPECT_EQ(url::serialize(url::origin_of(deep)), "https://app.example");
  EXPECT_TRUE(url::origin_of(url::parse(nested).value()).is_opaque());
}

}  // namespace
