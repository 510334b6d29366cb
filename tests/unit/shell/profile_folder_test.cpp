#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/core/profile_folder.hpp"
#include "temp_folder.hpp"

namespace shell {
namespace {

TEST(ProfileFolder, IsTheUserDataFolderJoinedWithTheIdentifier) {
  TempFolder data;
  auto folder = prepare_profile_folder(data.path().string(), "org.example.app");
  ASSERT_TRUE(folder);
  ASSERT_TRUE(*folder);
  EXPECT_EQ(**folder, data.path() / "org.example.app");
  EXPECT_TRUE(std::filesystem::is_directory(**folder));
}

TEST(ProfileFolder, UsesAnExistingFolderUnchanged) {
  TempFolder data;
  std::filesystem::create_directory(data.path() / "org.example.app");
  data.write_file("org.example.app/Cookies", "kept");

  auto folder = prepare_profile_folder(data.path().string(), "org.example.app");

  ASSERT_TRUE(folder && *folder);
  EXPECT_EQ(read_text(**folder / "Cookies"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(**folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(ProfileFolder, CreatesMissingParents) {
  TempFolder data;
  std::string user_data_dir = (data.path() / "home" / "user" / ".local" / "share").string();
  auto folder = prepare_profile_folder(user_data_dir, "org.example.app");
  ASSERT_TRUE(folder && *folder);
  EXPECT_TRUE(
      std::filesystem::is_directory(std::filesystem::path(user_data_dir) / "org.example.app"));
}

TEST(ProfileFolder, ReportsTheSystemErrorWhenItCannotBeCreated) {
  TempFolder data;
  std::filesystem::path file = data.write_file("not-a-folder", "");
  auto folder = prepare_profile_folder((file / "share").string(), "org.example.app");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().message, std::make_error_code(std::errc::not_a_directory).message());
}

TEST(ProfileFolder, AnExistingFileIsUsedAsItStands) {
  TempFolder data;
  std::filesystem::path file = data.write_file("org.example.app", "x");
  auto folder = prepare_profile_folder(data.path().string(), "org.example.app");
  ASSERT_TRUE(folder && *folder);
  EXPECT_EQ(**folder, file);
  EXPECT_EQ(read_text(file), "x");
}

TEST(ProfileFolder, NoneWhenTheUserDataFolderIsUnknown) {
  auto folder = prepare_profile_folder("", "org.example.app");
  ASSERT_TRUE(folder);
  EXPECT_FALSE(*folder);
}

// The XDG base-directory rules are the Linux desktop's; Windows has its known folders.
#ifndef _WIN32
TEST(UserDataFolder, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg_data_home;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/data/home", "/home/user", "/data/home"},
      {"relative/data", "/home/user", "/home/user/.local/share"},
      {"./data", "/home/user", "/home/user/.local/share"},
      {"", "/home/user", "/home/user/.local/share"},
      {nullptr, "/home/user", "/home/user/.local/share"},
      {"relative/data", nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg_data_home == nullptr ? "(unset)" : c.xdg_data_home);
    EXPECT_EQ(user_data_folder(c.xdg_data_home, c.home), c.folder);
  }
}
#endif

}  // namespace
}  // namespace shell
