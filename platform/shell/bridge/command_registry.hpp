#pragma once

#include <expected>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/types/error.hpp"

namespace shell {

struct BridgeRequest;

// What a command handler is given: the request it answers and the command's own name within its
// family (the whole command for an application command).
struct CommandCall {
  const BridgeRequest& request;
  std::string_view name;
};

using CommandResult = std::expected<nlohmann::json, Error>;
using CommandHandler = std::function<CommandResult(const CommandCall&)>;

// One host-command family: its key and a handler per command name.
struct CommandFamily {
  std::string key;
  std::map<std::string, CommandHandler, std::less<>> commands;
};

// The families and application commands the bridge can run, families in registration order.
class CommandRegistry {
 public:
  std::expected<void, Error> add_family(CommandFamily family);
  std::expected<void, Error> add_application_command(std::string name, CommandHandler handler);

  const CommandFamily* find_family(std::string_view key) const;
  // The handler a command as sent names, or null when no registered family or application
  // command has it.
  const CommandHandler* find_handler(std::string_view command) const;

  const std::vector<CommandFamily>& families() const { return families_; }

 private:
  std::vector<CommandFamily> families_;
  std::map<std::string, CommandHandler, std::less<>> application_commands_;
};

}  // namespace shell
