#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "shell/types/error.hpp"

namespace shell {

// Creates an empty file for a download in `folder` (made with its parents when missing) under
// `name`, or under the first numbered alternative to it that no file, folder or link holds yet.
// The file is created exclusively, so nothing that exists, or appears meanwhile, is replaced.
// `name` must come from safe_download_name. Returns the file's path, or why none could be made.
std::expected<std::filesystem::path, Error> create_unique_download_file(
    const std::filesystem::path& folder, std::string_view name);

}  // namespace shell
