#pragma once

#include <filesystem>
#include <string_view>

namespace shell {

// The variable that names another folder to look for the engine's helper programs in, as a
// developer build of the engine honours it.
inline constexpr std::string_view engine_folder_variable = "WEBKIT_EXEC_PATH";

// The folder to look in: `override_folder` (the variable's value) when set and not empty, else the
// folder the installed engine was built to start its helpers from.
std::filesystem::path engine_folder(const char* override_folder,
                                    const std::filesystem::path& built_in_folder);

// Whether `folder` holds the engine's web and network processes as executable files; without
// them no browser view can show a page.
bool engine_available(const std::filesystem::path& folder);

}  // namespace shell
