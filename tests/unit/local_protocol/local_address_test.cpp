#include "shell/local_protocol/local_address.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(LocalAddress, ALocalPageHasTheLocalScheme) {
  const struct {
    std::string_view address;
    bool local;
  } cases[] = {
      {"paneway://localhost/", true},
      {"paneway://localhost/index.html?x#y", true},
      {"PANEWAY://localhost/", true},
      {"paneway:", true},
      {"https://paneway.example/", false},
      {"http://localhost/", false},
      {"panewayx://localhost/", false},
      {"pane://localhost/paneway:", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& [address, local] : cases) {
    EXPECT_EQ(is_local_page_address(address), local) << address;
  }
}

}  // namespace
}  // namespace shell
