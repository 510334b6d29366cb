#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/core/permission_store.hpp"
#include "temp_folder.hpp"

namespace shell {
namespace {

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RememberedPermissions, SerialiseAndParseGiveTheSameAnswers) {
  RememberedPermissions answers{
      {{"https://a.example", PromptedPermission::microphone}, true},
      {{"https://a.example", PromptedPermission::camera}, false},
      {{"http://127.0.0.1:8080", PromptedPermission::camera_and_microphone}, true},
  };
  std::string text = serialise_remembered_permissions(answers);
  EXPECT_EQ(text,
            "paneway-permissions 1\n"
            "allow camera-and-microphone http://127.0.0.1:8080\n"
            "block camera https://a.example\n"
            "allow microphone https://a.example\n");
  EXPECT_EQ(parse_remembered_permissions(text), answers);
  EXPECT_EQ(parse_remembered_permissions("paneway-permissions 1\n"), RememberedPermissions{});
}

TEST(RememberedPermissions, RefusesTextThatIsNotSuchAFile) {
  for (const char* text : {
           "",
           "\x89PNG\r\n",
           "paneway-permissions 2\nallow camera https://a.example\n",
           "paneway-permissions 1\nallow camera\n",
           "paneway-permissions 1\nmaybe camera https://a.example\n",
           "paneway-permissions 1\nallow teleport https://a.example\n",
           "paneway-permissions 1\nallow camera https://a.example extra\n",
           "paneway-permissions 1\nallow camera \n",
       }) {
    EXPECT_FALSE(parse_remembered_permissions(text).has_value()) << text;
  }
  auto refused = parse_remembered_permissions("paneway-permissions 1\nallow camera\n");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "line 2 is not an answer: \"allow camera\"");
}

TEST(PermissionStore, KeepsAnswersInItsFileForTheNextRun) {
  TempFolder folder;
  std::filesystem::path file = folder.path() / "permissions";
  {
    PermissionStore store(file);
    EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::microphone), std::nullopt);
    store.remember("https://a.example", PromptedPermission::microphone, true);
    store.remember("https://b.example", PromptedPermission::microphone, false);
    EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::microphone), true);
  }
  PermissionStore next_run(file);
  EXPECT_EQ(next_run.answer_for("https://a.example", PromptedPermission::microphone), true);
  EXPECT_EQ(next_run.answer_for("https://b.example", PromptedPermission::microphone), false);
  EXPECT_EQ(next_run.answer_for("https://a.example", PromptedPermission::camera), std::nullopt);
}

TEST(PermissionStore, WithoutAFileRemembersForTheRun) {
  PermissionStore store(std::nullopt);
  store.remember("https://a.example", PromptedPermission::location, false);
  EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::location), false);
}

TEST(PermissionStore, ACorruptFileIsWarnedAboutOnceAndRewritten) {
  TempFolder folder;
  std::filesystem::path file = folder.write_file("permissions", "garbage\n");
  testing::internal::CaptureStderr();
  PermissionStore store(file);
  EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::camera), std::nullopt);
  EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::camera), std::nullopt);
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(warnings, "paneway: ignoring the remembered permissions in " + file.string() +
                          ": the first line does not name the format \"paneway-permissions 1\"\n");
  EXPECT_EQ(read(file), "paneway-permissions 1\n");
  store.remember("https://a.example", PromptedPermission::camera, true);
  EXPECT_EQ(read(file), "paneway-permissions 1\nallow camera https://a.example\n");
}

TEST(PermissionStore, AFileThatCannotBeReadLeavesAnswersForTheRun) {
  TempFolder folder;
  std::filesystem::path file = folder.path() / "permissions";
  std::filesystem::create_directory(file);  // in the file's place, neither readable nor replaced
  testing::internal::CaptureStderr();
  PermissionStore store(file);
  store.remember("https://a.example", PromptedPermission::camera, true);
  EXPECT_EQ(store.answer_for("https://a.example", PromptedPermission::camera), true);
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
}

}  // namespace
}  // namespace shell
