#include "shell/bridge/command_registry.hpp"

#include <algorithm>

#include "shell/bridge/command_address.hpp"

namespace shell {

std::expected<void, Error> CommandRegistry::add_family(CommandFamily family) {
  if (family.key.empty() || family.key.find(family_separator) != std::string::npos) {
    return std::unexpected(Error{"invalid command family key \"" + family.key + "\""});
  }
  if (find_family(family.key) != nullptr) {
    return std::unexpected(Error{"command family " + family.key + " is already registered"});
  }
  families_.push_back(std::move(family));
  return {};
}

std::expected<void, Error> CommandRegistry::add_application_command(std::string name,
                                                                    CommandHandler handler) {
  if (name.empty() || name.find(family_separator) != std::string::npos) {
    return std::unexpected(Error{"invalid application command name \"" + name + "\""});
  }
  if (!application_commands_.emplace(name, std::move(handler)).second) {
    return std::unexpected(Error{"application command " + name + " is already registered"});
  }
  return {};
}

const CommandFamily* CommandRegistry::find_family(std::string_view key) const {
  const auto found = std::ranges::find(families_, key, &CommandFamily::key);
  return found == families_.end() ? nullptr : &*found;
}

const CommandHandler* CommandRegistry::find_handler(std::string_view command) const {
  const auto address = split_family_command(command);
  const auto* table = [&]() -> const std::map<std::string, CommandHandler, std::less<>>* {
    if (!address) return &application_commands_;
    const auto* family = find_family(address->family_key);
    return family == nullptr ? nullptr : &family->commands;
  }();
  if (table == nullptr) return nullptr;
  const auto found = table->find(address ? address->name : command);
  return found == table->end() ? nullptr : &found->second;
}

}  // namespace shell
