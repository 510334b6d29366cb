#include <gtest/gtest.h>

#include "shell/core/window_checks.hpp"

namespace shell {
namespace {

TEST(ConfigWindowAddress, PathsAreAmongTheLocalPagesAndAbsoluteAddressesStand) {
  struct Case {
    const char* configured;
    const char* address;
  };
  for (Case c : {Case{"index.html", "paneway://localhost/index.html"},
                 Case{"/settings/index.html", "paneway://localhost/settings/index.html"},
                 Case{"", "paneway://localhost/"},
                 Case{"https://app.example/start", "https://app.example/start"},
                 Case{"paneway://localhost/a", "paneway://localhost/a"}}) {
    auto address = config_window_address(c.configured);
    ASSERT_TRUE(address) << c.configured;
    EXPECT_EQ(address->href(), c.address) << c.configured;
  }
}

TEST(ConfigWindowAddress, AnAddressThatDoesNotParseIsAnError) {
  auto address = config_window_address("https://exa mple.com/");
  ASSERT_FALSE(address);
  EXPECT_EQ(address.error().message,
            "invalid window url \"https://exa mple.com/\": InvalidDomainCharacter");
}

}  // namespace
}  // namespace shell
