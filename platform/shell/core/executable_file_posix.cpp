#include <unistd.h>

#include <system_error>

#include "shell/core/executable_file.hpp"

namespace shell {

bool is_executable_file(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace shell
