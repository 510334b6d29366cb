#include "shell/bridge/path_operations.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace shell {
namespace {

struct UnaryCase {
  std::string_view path;
  std::string_view expected;
};

TEST(PathOperations, NormalizeResolvesDotsAndSeparatorsLexically) {
  const UnaryCase cases[] = {
      {"", "."},
      {".", "."},
      {"./", "."},
      {"a/./b", "a/b"},
      {"a//b///c", "a/b/c"},
      {"a/b/../c", "a/c"},
      {"a/..", "."},
      {"../a", "../a"},
      {"a/../../b", "../b"},
      {"../../a/..", "../.."},
      {"/..", "/"},
      {"/../a/./b/", "/a/b/"},
      {"//a", "/a"},
      {"/", "/"},
      {"a/b/", "a/b/"},
      {"..", ".."},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(normalize_path(path), expected) << path;
  }
}

TEST(PathOperations, JoinSkipsEmptyPartsAndNormalizes) {
  const struct {
    std::vector<std::string> parts;
    std::string_view expected;
  } cases[] = {
      {{}, "."},
      {{"", ""}, "."},
      {{"a", "b", "c"}, "a/b/c"},
      {{"/a", "/b"}, "/a/b"},
      {{"a/", "", "../b"}, "b"},
      {{"/", "a", ".."}, "/"},
      {{"a", "../../x"}, "../x"},
  };
  for (const auto& [parts, expected] : cases) {
    EXPECT_EQ(join_paths(parts), expected) << testing::PrintToString(parts);
  }
}

TEST(PathOperations, DirnameIgnoresTrailingSeparators) {
  const UnaryCase cases[] = {
      {"", "."},   {"a", "."},     {"a/", "."},     {"/", "/"},    {"//", "/"},
      {"/a", "/"}, {"/a/b", "/a"}, {"/a/b/", "/a"}, {"a//b", "a"}, {"../a.txt", ".."},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(path_dirname(path), expected) << path;
  }
}

TEST(PathOperations, BasenameRemovesASuffixThatIsNotTheWholeName) {
  const struct {
    std::string_view path;
    std::optional<std::string_view> suffix;
    std::string_view expected;
  } cases[] = {
      {"/a/b.txt", std::nullopt, "b.txt"},
      {"/a/b.txt", ".txt", "b"},
      {"/a/b.txt", ".png", "b.txt"},
      {"/a/b/", std::nullopt, "b"},
      {"/a/.txt", ".txt", ".txt"},
      {"/", std::nullopt, ""},
      {"", std::nullopt, ""},
      {"b.txt", "", "b.txt"},
  };
  for (const auto& [path, suffix, expected] : cases) {
    EXPECT_EQ(path_basename(path, suffix), expected) << path;
  }
}

TEST(PathOperations, ExtnameStartsAtTheLastDotOfTheLastComponent) {
  const UnaryCase cases[] = {
      {"a.txt", ".txt"}, {"a.tar.gz", ".gz"}, {".bashrc", ""},     {"a.", "."}, {"a", ""},
      {"..", ""},        {"a.b/c", ""},       {"/x/y.js/", ".js"}, {"", ""},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(path_extname(path), expected) << path;
  }
}

TEST(PathOperations, OnlyARootedPathIsAbsolute) {
  EXPECT_TRUE(path_is_absolute("/"));
  EXPECT_TRUE(path_is_absolute("/a/../b"));
  EXPECT_FALSE(path_is_absolute(""));
  EXPECT_FALSE(path_is_absolute("a/b"));
  EXPECT_FALSE(path_is_absolute("./a"));
}

}  // namespace
}  // namespace shell
