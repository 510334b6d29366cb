#pragma once

#include <optional>
#include <string_view>

namespace shell {

// A page names a command of a host-command family as "<family key>|<command>", for example
// "core:window|set_title"; an application command is a plain name without the separator.
inline constexpr char family_separator = '|';

// The channel-data fetch, the one command the access check exempts. It belongs to no catalogue.
inline constexpr std::string_view fetch_channel_data_command = "core:channel|fetch";

struct FamilyCommand {
  std::string_view family_key;
  std::string_view name;
};

// Splits a command as sent at its first separator; absent for an application command.
std::optional<FamilyCommand> split_family_command(std::string_view command);

}  // namespace shell
