#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "context/access_catalogue.hpp"

namespace {

using Strings = std::vector<std::string>;

const shell::AccessAuthority& authority() {
  static const shell::AccessAuthority built = tolvane::context::build_access_authority();
  return built;
}

const shell::PermissionManifest& entry(const std::string& key) {
  return authority().catalogue.at(key);
}

Strings keys_of(const shell::OrderedMap<shell::CommandPermission>& permissions) {
  Strings keys;
  for (const auto& [key, permission] : permissions) keys.push_back(key);
  return keys;
}

struct EntryShape {
  std::string key;
  std::size_t commands;
  std::size_t default_members;
  std::string first_permission;
  std::string last_permission;
};

const EntryShape entry_shapes[] = {
    {"core", 0, 9, "", ""},
    {"core:app", 16, 8, "allow-app-hide", "deny-version"},
    {"core:event", 4, 4, "allow-emit", "deny-unlisten"},
    {"core:image", 5, 5, "allow-from-bytes", "deny-size"},
    {"core:menu", 22, 22, "allow-append", "deny-text"},
    {"core:path", 8, 8, "allow-basename", "deny-resolve-directory"},
    {"core:resources", 1, 1, "allow-close", "deny-close"},
    {"core:tray", 12, 12, "allow-get-by-id", "deny-set-visible"},
    {"core:webview", 18, 4, "allow-clear-all-browsing-data", "deny-webview-size"},
    {"core:window", 79, 28, "allow-activity-name", "deny-unminimize"},
};

TEST(AccessCatalogue, HoldsTheTenEntriesInByteOrderWithTheirCounts) {
  Strings keys;
  for (const auto& [key, manifest] : authority().catalogue) keys.push_back(key);
  Strings expected_keys;
  for (const EntryShape& shape : entry_shapes) expected_keys.push_back(shape.key);
  EXPECT_EQ(keys, expected_keys);

  std::size_t commands = 0;
  std::size_t permissions = 0;
  std::size_t members = 0;
  for (const EntryShape& shape : entry_shapes) {
    SCOPED_TRACE(shape.key);
    const shell::PermissionManifest& manifest = entry(shape.key);
    EXPECT_EQ(manifest.permissions.size(), 2 * shape.commands);
    EXPECT_EQ(manifest.default_group.members.size(), shape.default_members);
    if (shape.commands > 0) {
      EXPECT_EQ(manifest.permissions.begin()->first, shape.first_permission);
      EXPECT_EQ(manifest.permissions.rbegin()->first, shape.last_permission);
    }
    commands += shape.commands;
    permissions += manifest.permissions.size();
    members += manifest.default_group.members.size();
  }
  EXPECT_EQ(commands, 165u);
  EXPECT_EQ(permissions, 330u);
  EXPECT_EQ(members, 101u);
}

TEST(AccessCatalogue, CoreEntryNamesTheFamiliesDefaultGroupsInItsOwnOrder) {
  const shell::PermissionManifest& core = entry("core");
  EXPECT_TRUE(core.permissions.empty());
  EXPECT_EQ(core.default_group.members,
            (Strings{"core:path:default", "core:event:default", "core:window:default",
                     "core:webview:default", "core:app:default", "core:image:default",
                     "core:resources:default", "core:menu:default", "core:tray:default"}));
}

TEST(AccessCatalogue, DefaultGroupsKeepTheirListedUnsortedOrder) {
  struct Case {
    std::string key;
    Strings members;
  };
  const Case cases[] = {
      {"core:app",
       {"allow-version", "allow-name", "allow-toolkit-version", "allow-identifier",
        "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
        "allow-supports-multiple-windows"}},
      {"core:event", {"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"}},
      {"core:webview",
       {"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
        "allow-internal-toggle-devtools"}},
      {"core:resources", {"allow-close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(entry(c.key).default_group.members, c.members);
  }
  const Strings& window = entry("core:window").default_group.members;
  EXPECT_EQ(window.front(), "allow-get-all-windows");
  EXPECT_EQ(window.back(), "allow-internal-toggle-maximize");
  EXPECT_EQ(std::ranges::count(window, "allow-toggle-maximize"), 0);
  EXPECT_TRUE(entry("core:window").permissions.contains("allow-toggle-maximize"));
}

TEST(AccessCatalogue, ResourcesHoldOneAllowAndOneDenyOfClose) {
  const auto& permissions = entry("core:resources").permissions;
  ASSERT_EQ(keys_of(permissions), (Strings{"allow-close", "deny-close"}));
  EXPECT_EQ(permissions.at("allow-close").allowed_commands, Strings{"close"});
  EXPECT_TRUE(permissions.at("allow-close").denied_commands.empty());
  EXPECT_TRUE(permissions.at("deny-close").allowed_commands.empty());
  EXPECT_EQ(permissions.at("deny-close").denied_commands, Strings{"close"});
}

TEST(AccessCatalogue, SetTitlePermissionsCarryOnlyTheirCommand) {
  const auto& permissions = entry("core:window").permissions;
  const shell::CommandPermission& allow = permissions.at("allow-set-title");
  const shell::CommandPermission& deny = permissions.at("deny-set-title");
  EXPECT_EQ(allow.allowed_commands, Strings{"set_title"});
  EXPECT_TRUE(allow.denied_commands.empty());
  EXPECT_TRUE(deny.allowed_commands.empty());
  EXPECT_EQ(deny.denied_commands, Strings{"set_title"});
  for (const shell::CommandPermission* permission : {&allow, &deny}) {
    EXPECT_FALSE(permission->description.has_value());
    EXPECT_FALSE(permission->allow_scopes.has_value());
    EXPECT_FALSE(permission->deny_scopes.has_value());
    EXPECT_FALSE(permission->platforms.has_value());
    EXPECT_FALSE(permission->version.has_value());
  }
}

TEST(AccessCatalogue, ToolkitVersionFilesBetweenSupportsMultipleWindowsAndVersion) {
  const Strings keys = keys_of(entry("core:app").permissions);
  const auto at = std::ranges::find(keys, "allow-toolkit-version");
  ASSERT_NE(at, keys.end());
  EXPECT_EQ(*(at - 1), "allow-supports-multiple-windows");
  EXPECT_EQ(*(at + 1), "allow-version");
  EXPECT_EQ(entry("core:app").default_group.members.at(2), "allow-toolkit-version");
}

TEST(AccessCatalogue, EveryFamilyPairsAnAllowAndADenyPerCommandAndNothingElse) {
  for (const auto& [key, manifest] : authority().catalogue) {
    SCOPED_TRACE(key);
    EXPECT_EQ(manifest.default_group.identifier, "default");
    EXPECT_EQ(manifest.default_group.description, "");
    EXPECT_TRUE(manifest.permission_sets.empty());
    EXPECT_FALSE(manifest.global_scope_schema.has_value());

    std::set<std::string> allowed;
    std::set<std::string> denied;
    for (const auto& [identifier, permission] : manifest.permissions) {
      SCOPED_TRACE(identifier);
      EXPECT_EQ(permission.identifier, identifier);
      EXPECT_FALSE(permission.description.has_value());
      EXPECT_FALSE(permission.allow_scopes || permission.deny_scopes || permission.platforms ||
                   permission.version);
      const bool is_allow = identifier.starts_with("allow-");
      const auto& commands = is_allow ? permission.allowed_commands : permission.denied_commands;
      const auto& others = is_allow ? permission.denied_commands : permission.allowed_commands;
      ASSERT_TRUE(is_allow || identifier.starts_with("deny-"));
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_TRUE(others.empty());
      std::string kebab = commands.front();
      std::ranges::replace(kebab, '_', '-');
      EXPECT_EQ(identifier, (is_allow ? "allow-" : "deny-") + kebab);
      EXPECT_EQ(commands.front().find('-'), std::string::npos);
      (is_allow ? allowed : denied).insert(commands.front());
    }
    EXPECT_EQ(allowed, denied);
    EXPECT_EQ(allowed.size() * 2, manifest.permissions.size());
    if (key == "core") continue;
    for (const std::string& member : manifest.default_group.members) {
      EXPECT_TRUE(member.starts_with("allow-")) << member;
      EXPECT_TRUE(manifest.permissions.contains(member)) << member;
    }
  }
}

TEST(AccessCatalogue, GrantsNothing) {
  const shell::AccessAuthority& built = authority();
  EXPECT_TRUE(built.allowed_commands.empty());
  EXPECT_TRUE(built.denied_commands.empty());
  EXPECT_TRUE(built.command_scopes.empty());
  EXPECT_TRUE(built.global_scope.allow.empty());
  EXPECT_TRUE(built.global_scope.deny.empty());
  EXPECT_TRUE(built.scope_cache.empty());
  ASSERT_NE(built.global_scope_cache, nullptr);
  EXPECT_TRUE(built.global_scope_cache->values.empty());
  EXPECT_FALSE(built.has_app_manifest);
  // The tray family has no handler in the shell, yet its permissions are catalogued; nothing
  // grants them either.
  EXPECT_EQ(entry("core:tray").permissions.size(), 24u);
}

}  // namespace
