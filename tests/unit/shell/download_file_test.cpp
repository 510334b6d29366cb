#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/core/download_file.hpp"
#include "temp_folder.hpp"

namespace shell {
namespace {

TEST(UniqueDownloadFile, TakesTheNameWhenItIsFree) {
  TempFolder folder;
  auto file = create_unique_download_file(folder.path(), "a.txt");
  ASSERT_TRUE(file) << file.error().message;
  EXPECT_EQ(*file, folder.path() / "a.txt");
  EXPECT_EQ(std::filesystem::file_size(*file), 0u);
}

TEST(UniqueDownloadFile, KeepsEveryExistingFileAndTakesTheNextNumber) {
  TempFolder folder;
  folder.write_file("a.txt", "first");
  folder.write_file("a (1).txt", "second");
  std::filesystem::create_directory(folder.path() / "a (2).txt");
  std::filesystem::create_symlink(folder.path() / "elsewhere", folder.path() / "a (3).txt");

  auto file = create_unique_download_file(folder.path(), "a.txt");

  ASSERT_TRUE(file) << file.error().message;
  EXPECT_EQ(*file, folder.path() / "a (4).txt");
  EXPECT_EQ(read_text(folder.path() / "a.txt"), "first");
  EXPECT_EQ(read_text(folder.path() / "a (1).txt"), "second");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
}

TEST(UniqueDownloadFile, NumbersBeforeADoubleExtension) {
  TempFolder folder;
  folder.write_file("archive.tar.gz", "kept");
  auto file = create_unique_download_file(folder.path(), "archive.tar.gz");
  ASSERT_TRUE(file) << file.error().message;
  EXPECT_EQ(file->filename(), "archive (1).tar.gz");
}

TEST(UniqueDownloadFile, CreatesAMissingFolder) {
  TempFolder home;
  auto file = create_unique_download_file(home.path() / "Downloads" / "new", "a.txt");
  ASSERT_TRUE(file) << file.error().message;
  EXPECT_EQ(*file, home.path() / "Downloads" / "new" / "a.txt");
}

TEST(UniqueDownloadFile, ReportsAFolderThatIsAFile) {
  TempFolder home;
  std::filesystem::path taken = home.write_file("Downloads", "not a folder");
  auto file = create_unique_download_file(taken, "a.txt");
  ASSERT_FALSE(file);
  EXPECT_TRUE(file.error().message.starts_with("cannot create the downloads folder " +
                                               taken.string() + ": "))
      << file.error().message;
  EXPECT_EQ(read_text(taken), "not a folder");
}

TEST(UniqueDownloadFile, RefusesARelativeFolder) {
  auto file = create_unique_download_file("Downloads", "a.txt");
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().message, "the downloads folder Downloads is not an absolute path");
  EXPECT_FALSE(std::filesystem::exists("Downloads"));
}

}  // namespace
}  // namespace shell
