#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/access_catalogue.hpp"
#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/bridge/core_families.hpp"
#include "shell/bridge/request_handler.hpp"
#include "shell/types/application_context.hpp"

namespace shell::testing {

inline constexpr std::string_view test_key = "00112233445566778899aabbccddeeff";
inline constexpr std::string_view local_page = "paneway://localhost/index.html";
inline constexpr std::string_view remote_page = "https://app.example/start";

inline ApplicationContext test_context() {
  ApplicationContext context;
  context.configuration.identifier = "org.example.app";
  context.product_info.name = "example-app";
  context.product_info.version = {2, 5, 1, "rc.1", ""};
  return context;
}

// The shell's bridge as the application builds it: the core families, the program's catalogue
// with nothing granted, one lock beside the authority.
struct BridgeFixture {
  ApplicationContext context = test_context();
  ChannelDataStore channels;
  CommandRegistry registry;
  AccessAuthority authority = tolvane::context::build_access_authority();
  std::mutex authority_lock;
  RequestHandler handler{std::string(test_key), registry, authority, authority_lock};

  BridgeFixture() {
    if (!register_core_families(registry, context, channels)) throw std::logic_error("families");
  }

  static BridgeRequest request(std::string command, bool local,
                               nlohmann::json args = nlohmann::json::object()) {
    return BridgeRequest{.key = std::string(test_key),
                         .command = std::move(command),
                         .args = std::move(args),
                         .headers = {},
                         .page_url = std::string(local ? local_page : remote_page),
                         .is_local_page = local,
                         .window_label = "main",
                         .view_label = "main"};
  }
};

// Every command of the catalogue as a page sends it, "<entry key>|<command>", read from the
// entries' allow- permissions.
inline std::vector<std::string> catalogue_commands(const AccessAuthority& authority) {
  std::vector<std::string> commands;
  for (const auto& [key, manifest] : authority.catalogue) {
    for (const auto& [identifier, permission] : manifest.permissions) {
      for (const auto& command : permission.allowed_commands)
        commands.push_back(key + "|" + command);
    }
  }
  return commands;
}

}  // namespace shell::testing
