#include "shell/core/profile_folder.hpp"

#include <system_error>

namespace shell {

std::expected<std::optional<std::filesystem::path>, Error> prepare_profile_folder(
    std::string_view user_data_dir, std::string_view identifier) {
  if (user_data_dir.empty()) return std::nullopt;
  std::filesystem::path folder = std::filesystem::path(user_data_dir) / identifier;
  std::error_code error;
  // A path whose state cannot be read counts as missing; creating it then reports why.
  if (std::filesystem::exists(folder, error)) return folder;
  std::filesystem::create_directories(folder, error);
  if (error) return std::unexpected(Error{error.message()});
  return folder;
}

}  // namespace shell
