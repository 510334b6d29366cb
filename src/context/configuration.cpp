#include "context/configuration.hpp"

#include <string>
#include <utility>
#include <vector>

#include "context/app_identifier.hpp"
#include "context/product_info.hpp"

namespace tolvane::context {

shell::ShellConfiguration build_shell_configuration() {
  std::string name(product_name);
  std::string version(product_version);
  std::string identifier(app_identifier);
  std::string directory(front_end_directory);
  std::vector<std::string> icons(bundle_icons.begin(), bundle_icons.end());

  // Every other setting keeps the shell's default; making the record makes its hash maps, the
  // first of which draws this thread's hash keys.
  shell::ShellConfiguration configuration;
  configuration.product_name = std::move(name);
  configuration.version = std::move(version);
  configuration.identifier = std::move(identifier);
  configuration.front_end_directory = {shell::FrontEndLocation::Kind::directory,
                                       std::move(directory)};
  configuration.bundle.icons = std::move(icons);
  configuration.bundle.rpm_release = rpm_release;
  configuration.bundle.macos_minimum_system_version = macos_minimum_system_version;
  configuration.bundle.ios_minimum_system_version = ios_minimum_system_version;
  return configuration;
}

}  // namespace tolvane::context
