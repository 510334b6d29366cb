#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/types/error.hpp"

namespace shell {

// The user's data folder by the XDG base-directory rules: `xdg_data_home` when it is an absolute
// path, otherwise `home` joined with ".local/share"; empty when neither gives one. A relative
// value is ignored, as the rules ask, so that the profile never depends on the current folder.
std::string user_data_folder(const char* xdg_data_home, const char* home);

// The browser profile of an application lives in the user's data folder joined with the
// application identifier. Returns that folder, created with its missing parents when it does not
// exist yet (an existing path is used as it is), or none when the user's data folder is unknown
// (`user_data_dir` empty), so the engine's own default applies. A folder that cannot be created
// gives the system's error text.
std::expected<std::optional<std::filesystem::path>, Error> prepare_profile_folder(
    std::string_view user_data_dir, std::string_view identifier);

}  // namespace shell
