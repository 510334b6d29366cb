#include "shell/bridge/core_command_table.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace shell {
namespace {

using Strings = std::vector<std::string>;

TEST(CoreCommandTable, EachCommandGetsOneAllowAndOneDenyPermissionOfItsOwn) {
  constexpr std::array<std::string_view, 2> commands{"close", "set_title"};
  const auto permissions = command_permissions(commands);
  Strings identifiers;
  for (const auto& [identifier, permission] : permissions) identifiers.push_back(identifier);
  EXPECT_EQ(identifiers,
            (Strings{"allow-close", "allow-set-title", "deny-close", "deny-set-title"}));
  for (const auto& [identifier, permission] : permissions) {
    SCOPED_TRACE(identifier);
    EXPECT_EQ(permission.identifier, identifier);
    const bool allow = identifier.starts_with("allow-");
    const Strings expected{identifier.ends_with("close") ? "close" : "set_title"};
    EXPECT_EQ(permission.allowed_commands, allow ? expected : Strings{});
    EXPECT_EQ(permission.denied_commands, allow ? Strings{} : expected);
    EXPECT_FALSE(permission.description || permission.allow_scopes || permission.deny_scopes ||
                 permission.platforms || permission.version);
  }
}

TEST(CoreCommandTable, LooksFamiliesUpByKey) {
  EXPECT_EQ(core_family_commands("core:resources").size(), 1u);
  EXPECT_EQ(core_family_commands("core:window").front(), "activity_name");
  EXPECT_TRUE(core_family_commands("core:tray").empty());
  EXPECT_TRUE(core_family_commands("core:channel").empty());
}

}  // namespace
}  // namespace shell
