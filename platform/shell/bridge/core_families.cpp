#include "shell/bridge/core_families.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/bridge/bridge_request.hpp"
#include "shell/bridge/command_address.hpp"
#include "shell/bridge/command_arguments.hpp"
#include "shell/bridge/core_command_table.hpp"
#include "shell/bridge/path_operations.hpp"
#include "shell/bridge/shell_version.hpp"

namespace shell {

namespace {

// Commands that need a part of the shell this platform does not have (events, windows and views
// reachable from pages, resources, images, menus, system folders).
CommandResult not_available(const CommandCall& call) {
  return std::unexpected(
      Error{"Command " + call.request.command + " is not available on this platform"});
}

CommandHandler constant(std::string value) {
  return [value = std::move(value)](const CommandCall&) -> CommandResult { return value; };
}

template <typename Operation>
CommandHandler on_path(Operation operation) {
  return [operation](const CommandCall& call) -> CommandResult {
    auto path = string_argument(call, "path");
    if (!path) return std::unexpected(path.error());
    return nlohmann::json(operation(*path));
  };
}

CommandResult basename(const CommandCall& call) {
  auto path = string_argument(call, "path");
  if (!path) return std::unexpected(path.error());
  auto suffix = optional_string_argument(call, "ext");
  if (!suffix) return std::unexpected(suffix.error());
  return std::string(path_basename(*path, *suffix));
}

CommandResult join(const CommandCall& call) {
  auto parts = string_list_argument(call, "paths");
  if (!parts) return std::unexpected(parts.error());
  return join_paths(*parts);
}

// The commands of the table that this platform carries out, as pages send them.
std::vector<std::pair<std::string_view, CommandHandler>> implemented_commands(
    const ApplicationContext& context) {
  return {
      {"core:path|basename", basename},
      {"core:path|dirname",
       on_path([](std::string_view p) { return std::string(path_dirname(p)); })},
      {"core:path|extname",
       on_path([](std::string_view p) { return std::string(path_extname(p)); })},
      {"core:path|is_absolute", on_path(path_is_absolute)},
      {"core:path|normalize", on_path(normalize_path)},
      {"core:path|join", join},
      {"core:app|identifier", constant(context.configuration.identifier)},
      {"core:app|name", constant(context.product_info.name)},
      {"core:app|toolkit_version", constant(std::string(shell_version))},
      {"core:app|version", constant(semver::to_string(context.product_info.version))},
  };
}

CommandFamily channel_family(ChannelDataStore& channels) {
  CommandFamily family{"core:channel", {}};
  family.commands["fetch"] = [&channels](const CommandCall& call) -> CommandResult {
    const auto& headers = call.request.headers;
    const auto id = headers.find(channel_id_header);
    if (id == headers.end()) return std::unexpected(Error{"missing channel id header"});
    auto data = channels.take(id->second);
    if (!data) return std::unexpected(Error{"data not found"});
    return std::move(*data);
  };
  return family;
}

CommandHandler* handler_slot(std::vector<CommandFamily>& families, std::string_view command) {
  const auto address = split_family_command(command);
  if (!address) return nullptr;
  const auto family = std::ranges::find(families, address->family_key, &CommandFamily::key);
  if (family == families.end()) return nullptr;
  const auto found = family->commands.find(address->name);
  return found == family->commands.end() ? nullptr : &found->second;
}

// The table's families, each command answering that it is not available until implemented.
std::expected<std::vector<CommandFamily>, Error> table_families(const ApplicationContext& context) {
  std::vector<CommandFamily> families;
  for (const CoreCommandFamily& entry : core_command_families) {
    CommandFamily family{std::string(entry.key), {}};
    for (const auto name : entry.commands)
      family.commands.emplace(std::string(name), not_available);
    families.push_back(std::move(family));
  }
  for (auto& [command, handler] : implemented_commands(context)) {
    CommandHandler* slot = handler_slot(families, command);
    if (slot == nullptr) {
      return std::unexpected(
          Error{"the core command table has no command " + std::string(command)});
    }
    *slot = std::move(handler);
  }
  return families;
}

}  // namespace

std::expected<void, Error> register_core_families(CommandRegistry& registry,
                                                  const ApplicationContext& context,
                                                  ChannelDataStore& channels) {
  auto families = table_families(context);
  if (!families) return std::unexpected(std::move(families.error()));
  families->push_back(channel_family(channels));
  for (auto& family : *families) {
    if (auto added = registry.add_family(std::move(family)); !added) return added;
  }
  return {};
}

}  // namespace shell
