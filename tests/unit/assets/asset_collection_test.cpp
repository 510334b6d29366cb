#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asset_collection.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh directory that is removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "asset_collection_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void write(const std::string& relative, std::string_view content = "x") const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

 private:
  fs::path path_;
};

std::vector<std::string> asset_paths(const std::vector<embed_assets::SourceFile>& files) {
  std::vector<std::string> paths;
  for (const auto& file : files) paths.push_back(file.asset_path);
  return paths;
}

TEST(CollectSourceFiles, ListsEveryFileInByteOrder) {
  TempDir dir;
  for (const char* name : {"b", "a/z", "a/b", "B", "caf\xc3\xa9", ".hidden", "a/b2/deep/x"}) {
    dir.write(name);
  }
  fs::create_directories(dir.path() / "empty" / "dir");
  fs::create_symlink(dir.path() / "b", dir.path() / "link-to-b");

  const auto files = embed_assets::collect_source_files(dir.path());
  ASSERT_TRUE(files.has_value()) << files.error().message;
  EXPECT_EQ(asset_paths(*files),
            (std::vector<std::string>{"/.hidden", "/B", "/a/b", "/a/b2/deep/x", "/a/z", "/b",
                                      "/caf\xc3\xa9", "/link-to-b"}));
  for (const auto& file : *files) {
    EXPECT_EQ(file.file, dir.path() / file.asset_path.substr(1));
  }
}

TEST(CollectSourceFiles, AnEmptyDirectoryGivesNoFiles) {
  TempDir dir;
  const auto files = embed_assets::collect_source_files(dir.path());
  ASSERT_TRUE(files.has_value());
  EXPECT_TRUE(files->empty());
}

struct BadTreeCase {
  std::string description;
  void (*make)(const TempDir&);
  std::string message_part;
};

TEST(CollectSourceFiles, RejectsWhatNoRequestCouldReach) {
  const BadTreeCase cases[] = {
      {"name not UTF-8", [](const TempDir& d) { d.write("bad\xff.txt"); }, "not valid UTF-8"},
      {"backslash in name", [](const TempDir& d) { d.write("a\\b.txt"); }, "backslash"},
      {"named pipe",
       [](const TempDir& d) { ASSERT_EQ(mkfifo((d.path() / "pipe").c_str(), 0600), 0); },
       "neither a regular file nor a directory"},
      {"link to a directory",
       [](const TempDir& d) {
         fs::create_directories(d.path() / "real");
         fs::create_directory_symlink(d.path() / "real", d.path() / "alias");
       },
       "symbolic link to a directory"},
      {"dangling link",
       [](const TempDir& d) { fs::create_symlink(d.path() / "missing", d.path() / "dangling"); },
       "symbolic link to nothing"},
  };
  for (const BadTreeCase& c : cases) {
    SCOPED_TRACE(c.description);
    TempDir dir;
    dir.write("fine.txt");
    c.make(dir);
    const auto files = embed_assets::collect_source_files(dir.path());
    ASSERT_FALSE(files.has_value());
    EXPECT_NE(files.error().message.find(c.message_part), std::string::npos)
        << files.error().message;
  }
}

TEST(CollectSourceFiles, RejectsAPathThatIsNoDirectory) {
  TempDir dir;
  dir.write("file");
  for (const fs::path& path : {dir.path() / "missing", dir.path() / "file"}) {
    const auto files = embed_assets::collect_source_files(path);
    ASSERT_FALSE(files.has_value());
    EXPECT_EQ(files.error().message, path.string() + ": not a directory");
  }
}

}  // namespace
