#include "shell/core/profile_folder.hpp"

#include <system_error>

namespace shell {

std::string user_data_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return xdg_data_home;
  }
  if (home == nullptr || *home == '\0') return {};
  return (std::filesystem::path(home) / ".local" / "share").string();
}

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
