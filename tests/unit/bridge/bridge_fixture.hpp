#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/bridge/channel_data_store.hpp"
#include "shell/bridge/command_registry.hpp"
#include "shell/bridge/core_command_table.hpp"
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

// The shell's bridge as an application builds it: the core families, an authority that grants
// nothing, one lock beside it.
struct BridgeFixture {
  ApplicationContext context = test_context();
  ChannelDataStore channels;
  CommandRegistry registry;
  AccessAuthority authority;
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
                         .view_label = "main",
                         .refusal = std::nullopt};
  }
};

// Every command of the core command table as a page sends it, "<family key>|<command>".
inline std::vector<std::string> table_commands() {
  std::vector<std::string> commands;
  for (const auto& family : core_command_families) {
    for (const auto command : family.commands) {
      commands.push_back(std::string(family.key) + "|" + std::string(command));
    }
  }
  return commands;
}

}  // namespace shell::testing
