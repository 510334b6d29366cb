#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "embedded/many_files_table.hpp"
#include "embedded/webview_table.hpp"
#include "shell/assets/embedded_assets.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

constexpr std::string_view kPage =
    "<!doctype html>\r\n"
    "<html lang=\"de\">\r\n"
    "  <head>\r\n"
    "    <meta charset=\"UTF-8\" />\r\n"
    "    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\" />\r\n"
    "    <title>Tolvane Desktop</title>\r\n"
    "  </head>\r\n"
    "  <body></body>\r\n"
    "</html>\r\n";

TEST(WebviewTable, FindsThePageByteForByte) {
  const auto assets = shell::box_asset_table(test_tables::webview_table);
  const auto page = assets->find_asset("/index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->size(), 226u);
  EXPECT_EQ(*page, bytes_of(kPage));
  // ASCII, so valid UTF-8, and nothing that would run or style.
  EXPECT_TRUE(std::all_of(page->begin(), page->end(), [](std::uint8_t b) { return b < 0x80; }));
  const std::string text(page->begin(), page->end());
  EXPECT_EQ(text.find("<script"), std::string::npos);
  EXPECT_EQ(text.find("<style"), std::string::npos);
  EXPECT_EQ(text.find("style="), std::string::npos);
}

TEST(WebviewTable, FindsNoOtherPath) {
  const auto assets = shell::box_asset_table(test_tables::webview_table);
  for (const char* path :
       {"/", "", "/index", "index.html", "/index.html/", "/INDEX.HTML", "/index.htm"}) {
    EXPECT_FALSE(assets->find_asset(path).has_value()) << path;
  }
  EXPECT_FALSE(assets->find_asset(std::string_view("/index.html\0", 12)).has_value());
}

TEST(WebviewTable, HasOnePairOneEntryAndNoPolicyHashes) {
  const shell::EmbeddedAssetTable& table = test_tables::webview_table;
  ASSERT_EQ(table.assets.displacements.size(), 1u);
  EXPECT_EQ(table.assets.displacements[0], (shell::Displacement{0, 0}));
  EXPECT_TRUE(table.global_csp_hashes.empty());
  EXPECT_EQ(table.page_csp_hashes.key, table.assets.key);
  EXPECT_TRUE(table.page_csp_hashes.displacements.empty());
  EXPECT_TRUE(table.page_csp_hashes.entries.empty());

  const auto assets = shell::box_asset_table(table);
  for (const char* path : {"/index.html", "/", "/index"}) {
    EXPECT_TRUE(assets->page_hashes(path).empty()) << path;
  }
}

TEST(WebviewTable, ListsTheCompressedStream) {
  const auto assets = shell::box_asset_table(test_tables::webview_table);
  const auto listing = assets->list_assets();
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].path, "/index.html");
  const Bytes stored(listing[0].bytes.begin(), listing[0].bytes.end());
  EXPECT_LT(stored.size(), kPage.size());
  EXPECT_NE(stored, bytes_of(kPage));
}

std::map<std::string, Bytes> read_tree(const fs::path& root) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files["/" + entry.path().lexically_relative(root).generic_string()] =
        Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST(ManyFilesTable, FindsEveryFileWithItsExactBytes) {
  const auto on_disk = read_tree(MANY_FILES_DIR);
  ASSERT_GT(on_disk.size(), 400u);
  const auto assets = shell::box_asset_table(test_tables::many_files_table);
  for (const auto& [path, bytes] : on_disk) {
    const auto found = assets->find_asset(path);
    ASSERT_TRUE(found.has_value()) << path;
    EXPECT_EQ(*found, bytes) << path;
  }
  EXPECT_EQ(assets->list_assets().size(), on_disk.size());
}

TEST(ManyFilesTable, ListsEveryEntryInTableOrder) {
  const shell::EmbeddedAssetTable& table = test_tables::many_files_table;
  const auto listing = shell::box_asset_table(table)->list_assets();
  ASSERT_EQ(listing.size(), table.assets.entries.size());
  for (std::size_t i = 0; i < listing.size(); ++i) {
    EXPECT_EQ(listing[i].path, table.assets.entries[i].key);
    EXPECT_EQ(listing[i].bytes.data(), table.assets.entries[i].value.data());
  }
}

TEST(ManyFilesTable, FindsNothingUnderPathsNoFileHas) {
  const auto on_disk = read_tree(MANY_FILES_DIR);
  const auto assets = shell::box_asset_table(test_tables::many_files_table);
  for (const auto& [path, bytes] : on_disk) {
    const std::string near_misses[] = {
        path + "x",     path.substr(0, path.size() - 1),
        path.substr(1), "/" + path,
        path + "/",     std::string(path) + '\0',
        "/x" + path,    path.substr(0, path.find_last_of('/')),
    };
    for (const std::string& miss : near_misses) {
      if (on_disk.contains(miss)) continue;
      EXPECT_FALSE(assets->find_asset(miss).has_value()) << miss;
    }
  }
  EXPECT_FALSE(assets->find_asset("/escape-target.txt").has_value());
  EXPECT_FALSE(assets->find_asset("/../escape-target.txt").has_value());
}

// One-entry tables: with one pair and one slot every path reaches slot 0, so any stream can be
// stored under "/index.html" by hand.
struct HandTable {
  explicit HandTable(Bytes stream_bytes) : stream(std::move(stream_bytes)) {
    entry[0] = {"/index.html", stream};
    table.assets = {0x1234, pair, entry};
  }
  HandTable(const HandTable&) = delete;
  HandTable& operator=(const HandTable&) = delete;
  Bytes stream;
  shell::Displacement pair[1] = {{0, 0}};
  shell::MapEntry<std::span<const std::uint8_t>> entry[1];
  shell::EmbeddedAssetTable table;
};

Bytes stored_page() {
  const auto listing = shell::box_asset_table(test_tables::webview_table)->list_assets();
  return Bytes(listing.at(0).bytes.begin(), listing.at(0).bytes.end());
}

TEST(FindAsset, IsAbsentForEveryTruncationOfTheStream) {
  const Bytes stream = stored_page();
  for (std::size_t length = 0; length < stream.size(); ++length) {
    HandTable hand(Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_FALSE(shell::box_asset_table(hand.table)->find_asset("/index.html").has_value())
        << "first " << length << " bytes";
  }
  HandTable whole(stream);
  EXPECT_TRUE(shell::box_asset_table(whole.table)->find_asset("/index.html").has_value());
}

TEST(FindAsset, IsAbsentForStreamsThatDoNotDecode) {
  Bytes trailing = stored_page();
  trailing.push_back(0x00);
  const Bytes cases[] = {
      {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},  // reserved window bits
      bytes_of(kPage),                                   // the page itself, not compressed
      trailing,                                          // bytes after the stream's end
  };
  for (const Bytes& stream : cases) {
    HandTable hand(stream);
    EXPECT_FALSE(shell::box_asset_table(hand.table)->find_asset("/index.html").has_value());
  }
}

TEST(FindAsset, MapWithoutPairsHoldsNothing) {
  HandTable hand(stored_page());
  hand.table.assets.displacements = {};
  EXPECT_FALSE(shell::box_asset_table(hand.table)->find_asset("/index.html").has_value());
}

TEST(PageHashes, GivesTheGlobalHashesThenThoseOfThePage) {
  using Kind = shell::PolicyHash::Kind;
  static constexpr shell::PolicyHash global[] = {{Kind::script, "'sha256-g1'"},
                                                 {Kind::style, "'sha256-g2'"}};
  static constexpr shell::PolicyHash page[] = {{Kind::script, "'sha256-p1'"}};
  static constexpr shell::Displacement pair[] = {{0, 0}};
  static constexpr shell::MapEntry<std::span<const shell::PolicyHash>> entry[] = {
      {"/index.html", page}};
  shell::EmbeddedAssetTable table = test_tables::webview_table;
  table.global_csp_hashes = global;
  table.page_csp_hashes = {0x99, pair, entry};

  const auto assets = shell::box_asset_table(table);
  EXPECT_EQ(assets->page_hashes("/index.html"),
            (std::vector<shell::PolicyHash>{global[0], global[1], page[0]}));
  EXPECT_EQ(assets->page_hashes("/other.html"),
            (std::vector<shell::PolicyHash>{global[0], global[1]}));
}

}  // namespace
