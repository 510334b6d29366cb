// Every case of the web-platform-tests URL data, read from the shared test data at run time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "url/url.hpp"
#include "wpt_cases.hpp"

namespace {

using url_test::WptCase;

const std::vector<WptCase>& wpt_cases() {
  static const std::vector<WptCase> cases = [] {
    auto loaded = url_test::load_wpt_cases(URL_WPT_DATA);
    return loaded ? *loaded : std::vector<WptCase>{};
  }();
  return cases;
}

TEST(WptData, Loads) {
  const auto loaded = url_test::load_wpt_cases(URL_WPT_DATA);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_FALSE(loaded->empty());
}

TEST(WptData, LoneSurrogateEscapesBecomeReplacementCharacters) {
  EXPECT_EQ(url_test::replace_lone_surrogate_escapes(R"("a\uD800b\uDFFF")"), R"("a\uFFFDb\uFFFD")");
  EXPECT_EQ(url_test::replace_lone_surrogate_escapes(R"("\uD801\uDFFE")"), R"("\uD801\uDFFE")");
  EXPECT_EQ(url_test::replace_lone_surrogate_escapes(R"("\\uD800")"), R"("\\uD800")");
}

class WptConformance : public testing::TestWithParam<size_t> {};

TEST_P(WptConformance, MatchesExpectedResult) {
  const WptCase& c = wpt_cases()[GetParam()];
  SCOPED_TRACE("input \"" + c.input + "\" base " + (c.base ? "\"" + *c.base + "\"" : "null"));

  std::optional<url::Url> base;
  if (c.base) {
    auto parsed_base = url::parse(*c.base);
    if (!parsed_base) {
      EXPECT_TRUE(c.failure) << "base fails with " << url::error_name(parsed_base.error());
      return;
    }
    base = std::move(*parsed_base);
  }
  const auto parsed = url::parse(c.input, base ? &*base : nullptr);
  if (c.failure) {
    EXPECT_FALSE(parsed) << "parsed as " << parsed->href();
    return;
  }
  ASSERT_TRUE(parsed) << "fails with " << url::error_name(parsed.error());
  EXPECT_EQ(parsed->href(), c.href);
  EXPECT_EQ(parsed->protocol(), c.protocol);
  EXPECT_EQ(parsed->username(), c.username);
  EXPECT_EQ(parsed->password(), c.password);
  EXPECT_EQ(parsed->host_string(), c.host);
  EXPECT_EQ(parsed->hostname(), c.hostname);
  EXPECT_EQ(parsed->port_string(), c.port);
  EXPECT_EQ(parsed->pathname(), c.pathname);
  EXPECT_EQ(parsed->search(), c.search);
  EXPECT_EQ(parsed->hash(), c.hash);
  if (c.origin) {
    EXPECT_EQ(url::serialize(url::origin_of(*parsed)), *c.origin);
  }
}

std::vector<size_t> case_indices() {
  std::vector<size_t> indices(wpt_cases().size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
  return indices;
}

INSTANTIATE_TEST_SUITE_P(UrlTestData, WptConformance, testing::ValuesIn(case_indices()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return "case_" + std::to_string(info.param);
                         });

}  // namespace
