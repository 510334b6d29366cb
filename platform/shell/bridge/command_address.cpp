#include "shell/bridge/command_address.hpp"

namespace shell {

std::optional<FamilyCommand> split_family_command(std::string_view command) {
  const auto separator = command.find(family_separator);
  if (separator == std::string_view::npos) return std::nullopt;
  return FamilyCommand{command.substr(0, separator), command.substr(separator + 1)};
}

}  // namespace shell
