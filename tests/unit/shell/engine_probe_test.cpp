#include <gtest/gtest.h>

#include "shell/core/engine_probe.hpp"
#include "temp_folder.hpp"

namespace shell {
namespace {

void add_program(const TempFolder& folder, const std::string& name, bool executable) {
  std::filesystem::path file = folder.write_file(name, "#!/bin/sh\n");
  std::filesystem::permissions(
      file, executable ? std::filesystem::perms::owner_all
                       : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(EngineProbe, FindsTheEngineWhenBothHelpersAreThere) {
  TempFolder folder;
  add_program(folder, "WebKitWebProcess", true);
  add_program(folder, "WebKitNetworkProcess", true);
  EXPECT_TRUE(engine_available(folder.path()));
}

TEST(EngineProbe, MissesTheEngineWhenAHelperIsMissingOrUnusable) {
  struct Case {
    const char* what;
    bool web_process;
    bool web_process_executable;
    bool network_process;
  };
  for (Case c : {
         Case{"no web process", false, false, true}, Case{"no network process", true, true, false},
#if !defined(_WIN32)  // Windows files have no permission to be run that they could lack.
             Case{"web process not executable", true, false, true},
#endif
             Case {
           "empty folder", false, false, false
         }
       }) {
    TempFolder folder;
    if (c.web_process) add_program(folder, "WebKitWebProcess", c.web_process_executable);
    if (c.network_process) add_program(folder, "WebKitNetworkProcess", true);
    EXPECT_FALSE(engine_available(folder.path())) << c.what;
  }
}

TEST(EngineProbe, AFolderNamedLikeAHelperDoesNotCount) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "WebKitWebProcess");
  add_program(folder, "WebKitNetworkProcess", true);
  EXPECT_FALSE(engine_available(folder.path()));
}

TEST(EngineProbe, MissesTheEngineInAFolderThatDoesNotExist) {
  EXPECT_FALSE(engine_available("/nonexistent/engine/folder"));
}

TEST(EngineProbe, TheOverrideReplacesTheBuiltInFolderUnlessEmpty) {
  EXPECT_EQ(engine_folder("/opt/engine", "/usr/lib/engine"), "/opt/engine");
  EXPECT_EQ(engine_folder("", "/usr/lib/engine"), "/usr/lib/engine");
  EXPECT_EQ(engine_folder(nullptr, "/usr/lib/engine"), "/usr/lib/engine");
}

}  // namespace
}  // namespace shell
