#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/core/prompted_permission.hpp"

namespace shell {

// The user's answers to permission prompts, by origin and permission: true allows.
using RememberedPermissions = std::map<std::pair<std::string, PromptedPermission>, bool>;

// The text of the file that keeps them: a first line naming the format, then one answer a line,
// "allow|block <permission> <origin>". An error names the first line that is not such.
std::expected<RememberedPermissions, std::string> parse_remembered_permissions(
    std::string_view text);
std::string serialise_remembered_permissions(const RememberedPermissions& answers);

// The answers of one profile, kept in a file of its folder, or for the run only without one.
// A file that cannot be read or parsed is reported once on stderr and replaced by the answers
// given from then on; a file that cannot be written is reported once and the answers still hold
// for the run.
class PermissionStore {
 public:
  explicit PermissionStore(std::optional<std::filesystem::path> file);

  std::optional<bool> answer_for(const std::string& origin, PromptedPermission permission);
  void remember(const std::string& origin, PromptedPermission permission, bool allowed);

 private:
  void load();
  void save();
  void warn(const std::string& message);

  std::optional<std::filesystem::path> file_;
  RememberedPermissions answers_;
  bool loaded_ = false;
  bool warned_ = false;
};

// The name of the file in the profile folder.
inline constexpr std::string_view permission_store_file_name = "permissions";

}  // namespace shell
