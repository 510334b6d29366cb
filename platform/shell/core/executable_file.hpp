#pragma once

#include <filesystem>

namespace shell {

// Whether `file` is a regular file that this process may start as a program.
bool is_executable_file(const std::filesystem::path& file);

}  // namespace shell
