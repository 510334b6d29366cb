#pragma once

#include <array>
#include <string_view>

#include "shell/types/shell_configuration.hpp"

namespace tolvane::context {

// Where the front-end files are taken from when the program is built, relative to the
// configuration's own folder.
inline constexpr std::string_view front_end_directory = "../webview";

// The icon files the packages are made from, in the order the packaging step takes them.
inline constexpr std::array<std::string_view, 5> bundle_icons{
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
    "icons/icon.icns", "icons/icon.ico",
};

inline constexpr std::string_view rpm_release = "1";
inline constexpr std::string_view macos_minimum_system_version = "10.13";
inline constexpr std::string_view ios_minimum_system_version = "15.0";

// The shell's configuration record for this program: product name, version, application
// identifier, front-end directory and bundle icons set, every other setting at the shell's
// default. Making its first hash map draws the calling thread's hash keys.
shell::ShellConfiguration build_shell_configuration();

}  // namespace tolvane::context
