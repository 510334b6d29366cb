#include "shell/core/engine_probe.hpp"

#include <array>

#include "shell/core/executable_file.hpp"

namespace shell {
namespace {

constexpr std::array<std::string_view, 2> helper_programs = {"WebKitWebProcess",
                                                             "WebKitNetworkProcess"};

}  // namespace

std::filesystem::path engine_folder(const char* override_folder,
                                    const std::filesystem::path& built_in_folder) {
  if (override_folder != nullptr && *override_folder != '\0') return override_folder;
  return built_in_folder;
}

bool engine_available(const std::filesystem::path& folder) {
  for (std::string_view program : helper_programs) {
    if (!is_executable_file(folder / program)) return false;
  }
  return true;
}

}  // namespace shell
