#pragma once

#include <expected>
#include <filesystem>
#include <optional>

#include "shell/types/error.hpp"

namespace shell {

// One running instance per profile folder: two engines on one profile overwrite each other's
// storage. The first instance holds a lock in the folder for as long as it runs and listens
// beside it for later starts.
class ProfileInstance {
 public:
  ProfileInstance() = default;
  ProfileInstance(const ProfileInstance&) = delete;
  ProfileInstance& operator=(const ProfileInstance&) = delete;

  // Makes this process the one instance on `folder`, once; later calls return at once. When
  // another instance holds the folder, this one hands over to it (its windows come to the front)
  // and the process ends with status 0 here, before it has touched the folder. When no hand-over
  // is possible, the error names the folder.
  std::expected<void, Error> claim(const std::filesystem::path& folder);

 private:
  std::optional<std::filesystem::path> claimed_;
};

}  // namespace shell
