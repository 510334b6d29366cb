#include "shell/bridge/access_check.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(AccessCheck, PatternsMatchWholeTextsWithStarForAnyRun) {
  const struct {
    std::string_view pattern;
    std::string_view text;
    bool matches;
  } cases[] = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "mai", false},
      {"*", "", true},
      {"*", "anything", true},
      {"", "", true},
      {"", "a", false},
      {"m*n", "main", true},
      {"m*n", "mainx", false},
      {"*-view", "main-view", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXcYb", false},
      {"https://app.example/*", "https://app.example/path?q", true},
      {"https://app.example/*", "https://app.example.evil/", false},
      {"**", "x", true},
  };
  for (const auto& [pattern, text, matches] : cases) {
    EXPECT_EQ(matches_pattern(pattern, text), matches) << pattern << " ~ " << text;
  }
}

TEST(AccessCheck, AGrantCoversItsTargetsAndItsPages) {
  const Grant grant{.windows = {"main"},
                    .webviews = {"side-*"},
                    .local_pages = true,
                    .remote_urls = {"https://app.example/*"},
                    .capability = "test"};
  const struct {
    RequestOrigin origin;
    bool covered;
  } cases[] = {
      {{"main", "main", "paneway://localhost/", true}, true},
      {{"other", "side-panel", "paneway://localhost/", true}, true},
      {{"other", "other", "paneway://localhost/", true}, false},
      {{"main", "main", "https://app.example/page", false}, true},
      {{"main", "main", "https://elsewhere.example/", false}, false},
      {{"other", "other", "https://app.example/page", false}, false},
  };
  for (const auto& [origin, covered] : cases) {
    EXPECT_EQ(grant_covers(grant, origin), covered)
        << origin.window_label << " " << origin.view_label << " " << origin.page_url;
  }
  Grant remote_only = grant;
  remote_only.local_pages = false;
  EXPECT_FALSE(grant_covers(remote_only, {"main", "main", "paneway://localhost/", true}));
}

TEST(AccessCheck, DeniedTableComesBeforeTheAllowedTable) {
  const Grant everyone{.windows = {"*"},
                       .webviews = {},
                       .local_pages = true,
                       .remote_urls = {"*"},
                       .capability = "test"};
  AccessAuthority authority;
  authority.allowed_commands["core:app|version"] = {everyone};
  authority.allowed_commands["core:app|name"] = {everyone};
  authority.denied_commands["core:app|name"] = {everyone};
  authority.has_app_manifest = true;
  std::mutex lock;
  const RequestOrigin origin{"main", "main", "https://app.example/", false};

  const auto version = check_access(authority, lock, "core:app|version", origin);
  EXPECT_TRUE(version.granted);
  EXPECT_TRUE(version.has_app_manifest);
  EXPECT_FALSE(check_access(authority, lock, "core:app|name", origin).granted);
  EXPECT_FALSE(check_access(authority, lock, "core:app|identifier", origin).granted);
  // The tables name commands as sent: no other spelling reaches an entry.
  EXPECT_FALSE(check_access(authority, lock, "core:app|Version", origin).granted);
  EXPECT_FALSE(check_access(authority, lock, "version", origin).granted);
}

}  // namespace
}  // namespace shell
