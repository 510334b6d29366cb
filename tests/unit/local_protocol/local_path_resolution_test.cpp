#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "embedded/empty_table.hpp"
#include "embedded/many_files_table.hpp"
#include "embedded/webview_table.hpp"
#include "shell/assets/embedded_assets.hpp"
#include "shell/local_protocol/local_path_resolution.hpp"

namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// Answers from a set of paths and records every lookup, so a test sees exactly which asset
// paths a request led to, in order.
class RecordingAssets final : public shell::Assets {
 public:
  explicit RecordingAssets(std::set<std::string, std::less<>> present)
      : present_(std::move(present)) {}

  void prepare(shell::Application&) const override {}
  std::optional<Bytes> find_asset(std::string_view path) const override {
    lookups.emplace_back(path);
    if (!present_.contains(path)) return std::nullopt;
    return Bytes(path.begin(), path.end());
  }
  std::vector<shell::StoredAsset> list_assets() const override { return {}; }
  std::vector<shell::PolicyHash> page_hashes(std::string_view) const override { return {}; }

  mutable std::vector<std::string> lookups;

 private:
  std::set<std::string, std::less<>> present_;
};

struct CandidateCase {
  std::string_view request;
  std::vector<std::string> lookups;
};

TEST(ResolveLocalPath, TriesTheFourCandidatesInOrder) {
  const std::string fffd = "\uFFFD";
  const CandidateCase cases[] = {
      {"", {"/index.html", "/index.html.html", "/index.html/index.html", "/index.html"}},
      {"/", {"/index.html", "/index.html.html", "/index.html/index.html", "/index.html"}},
      {"/index", {"/index", "/index.html", "/index/index.html", "/index.html"}},
      {"/docs/", {"/docs", "/docs.html", "/docs/index.html", "/index.html"}},
      {"/a//", {"/a", "/a/.html", "/a/index.html", "/index.html"}},
      {"//", {"/", "/.html", "/index.html", "/index.html"}},
      {"/a//b", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      {"a/b", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      {"/a\\b", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      {"/a%2Fb", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      {"/a%5cb", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      // Percent-decoded only after the trailing "/" is dropped, so "%2F" is not that "/".
      {"/a%2F", {"/a", "/a/.html", "/a/index.html", "/index.html"}},
      {"/%2e%2e/x", {"/../x", "/../x.html", "/../x/index.html", "/index.html"}},
      {"/../../x", {"/../../x", "/../../x.html", "/../../x/index.html", "/index.html"}},
      {"/caf%C3%A9", {"/caf\u00e9", "/caf\u00e9.html", "/caf\u00e9/index.html", "/index.html"}},
      {"/%FF", {"/" + fffd, "/" + fffd + ".html", "/" + fffd + "/index.html", "/index.html"}},
      {"/a%00b", {"/a\0b"s, "/a\0b.html"s, "/a\0b/index.html"s, "/index.html"}},
  };
  for (const CandidateCase& c : cases) {
    RecordingAssets assets({});
    EXPECT_FALSE(shell::resolve_local_path(assets, c.request).has_value()) << c.request;
    EXPECT_EQ(assets.lookups, c.lookups) << c.request;
  }
}

TEST(ResolveLocalPath, ServesTheFirstCandidateFound) {
  RecordingAssets assets({"/docs.html", "/docs/index.html", "/index.html"});
  const auto resolved = shell::resolve_local_path(assets, "/docs");
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(resolved->asset_path, "/docs.html");
  EXPECT_EQ(resolved->bytes, Bytes({'/', 'd', 'o', 'c', 's', '.', 'h', 't', 'm', 'l'}));
  EXPECT_EQ(assets.lookups, (std::vector<std::string>{"/docs", "/docs.html"}));
}

std::vector<std::string> hostile_paths() {
  return {
      "/..",
      "/../",
      "/../escape-target.txt",
      "/%2e%2e/escape-target.txt",
      "/%2E%2E%2Fescape-target.txt",
      "/..%2fescape-target.txt",
      "/..\\escape-target.txt",
      "/%2e%2e%5cescape-target.txt",
      "/docs/../../escape-target.txt",
      "/./escape-target.txt",
      "/%00",
      "/index.html%00",
      "/index.html%00.png",
      "/%FF%FE",
      "/\xc0\xaf..\xc0\xaf"
      "escape-target.txt",
      "/%C0%AE%C0%AE/escape-target.txt",
      "/%25%32%65%25%32%65/escape-target.txt",
      "//etc/passwd",
      "/C:\\Windows\\win.ini",
      "/" + std::string(1'000'000, 'a'),
      "/" +
          [] {
            std::string p;
            for (int i = 0; i < 100'000; ++i) p += "../";
            return p;
          }() +
          "escape-target.txt",
      std::string(200'000, '/'),
      std::string(100'000, '%'),
  };
}

TEST(ResolveLocalPath, EveryRequestEndsAtThePageOfTheRealTable) {
  const auto assets = shell::box_asset_table(test_tables::webview_table);
  const auto page = assets->find_asset("/index.html");
  ASSERT_TRUE(page.has_value());
  std::vector<std::string> requests = {
      "", "/", "/index.html", "/index", "/index/", "/no/such/file.js", "/favicon.ico"};
  for (const std::string& hostile : hostile_paths()) requests.push_back(hostile);
  for (const std::string& request : requests) {
    const auto resolved = shell::resolve_local_path(*assets, request);
    ASSERT_TRUE(resolved.has_value()) << request.substr(0, 80);
    EXPECT_EQ(resolved->asset_path, "/index.html") << request.substr(0, 80);
    EXPECT_EQ(resolved->bytes, *page) << request.substr(0, 80);
  }
}

TEST(ResolveLocalPath, HostilePathsNeverLeaveTheTable) {
  const auto assets = shell::box_asset_table(test_tables::many_files_table);
  const auto root_page = assets->find_asset("/index.html");
  ASSERT_TRUE(root_page.has_value());
  for (const std::string& request : hostile_paths()) {
    const auto resolved = shell::resolve_local_path(*assets, request);
    ASSERT_TRUE(resolved.has_value()) << request.substr(0, 80);
    EXPECT_EQ(resolved->asset_path, "/index.html") << request.substr(0, 80);
    EXPECT_EQ(resolved->bytes, *root_page) << request.substr(0, 80);
  }
}

TEST(ResolveLocalPath, FailsAsNotFoundWhenNoCandidateExists) {
  const auto assets = shell::box_asset_table(test_tables::empty_table);
  for (const char* request : {"", "/", "/index.html", "/anything"}) {
    EXPECT_FALSE(shell::resolve_local_path(*assets, request).has_value()) << request;
  }
}

struct ServedCase {
  std::string_view request;
  std::string_view asset_path;
};

TEST(ResolveLocalPath, ServesTheFilesOfAMultiFileTable) {
  const ServedCase cases[] = {
      {"/about", "/about.html"},
      {"/about.html", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/docs/guide", "/docs/guide.html"},
      {"/x", "/x.html"},  // ".html" is tried before "/index.html"
      {"/x/", "/x.html"},
      {"/x/index.html", "/x/index.html"},
      {"/a\\b\\c/d\\e/f/g/deep.css", "/a/b/c/d/e/f/g/deep.css"},
      {"/a%2Fb%2fc%5Cd/e/f/g/deep.css", "/a/b/c/d/e/f/g/deep.css"},
      {"/space%20name.txt", "/space name.txt"},
      {"/percent%2541.txt", "/percent%41.txt"},
      {"/percent%41.txt", "/index.html"},  // decodes to "percentA.txt"
      {"/pct%252e%252e.txt", "/pct%2e%2e.txt"},
      {"/caf%C3%A9.txt", "/caf\u00e9.txt"},
      {"/caf\u00e9.txt", "/caf\u00e9.txt"},
      {"/%E6%97%A5%E6%9C%AC.txt", "/\u65e5\u672c.txt"},
      {"/two..dots", "/two..dots"},
      {"/.hidden", "/.hidden"},
      {"/empty.txt", "/empty.txt"},
  };
  const auto assets = shell::box_asset_table(test_tables::many_files_table);
  for (const ServedCase& c : cases) {
    const auto resolved = shell::resolve_local_path(*assets, c.request);
    ASSERT_TRUE(resolved.has_value()) << c.request;
    EXPECT_EQ(resolved->asset_path, c.asset_path) << c.request;
    EXPECT_EQ(resolved->bytes, assets->find_asset(c.asset_path)) << c.request;
  }
}

}  // namespace
