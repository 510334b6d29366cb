#include <gtest/gtest.h>

#include "shell/core/window_checks.hpp"

namespace shell {
namespace {

constexpr const char* refusal =
    "invalid window url: data addresses are not supported without the shell's optional "
    "PANEWAY_DATA_URLS build feature.";

url::Url parsed(const char* text) {
  auto address = url::parse(text);
  EXPECT_TRUE(address) << text;
  return *address;
}

TEST(WindowAddress, RefusesDataAddressesInAnyCase) {
  for (const char* text : {"data:text/html,<p>hi</p>", "DATA:,", "Data:text/plain;base64,aGk="}) {
    auto checked = check_window_address(parsed(text), false);
    ASSERT_FALSE(checked) << text;
    EXPECT_EQ(checked.error().message, refusal);
  }
}

TEST(WindowAddress, AcceptsEveryOtherScheme) {
  for (const char* text : {"https://app.example/", "http://127.0.0.1:8080/a",
                           "paneway://localhost/", "file:///tmp/page.html", "about:blank",
                           "blob:https://app.example/1", "database://host/", "dat:x"}) {
    EXPECT_TRUE(check_window_address(parsed(text), false)) << text;
  }
}

TEST(WindowAddress, TheBuildFeatureLetsDataAddressesThrough) {
  EXPECT_TRUE(check_window_address(parsed("data:,hello"), true));
}

}  // namespace
}  // namespace shell
