#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bridge/command_registry.hpp"
#include "shell/types/error.hpp"

namespace shell {

// Readers of a command's named arguments; a missing or mistyped argument gives
// "invalid args `<name>` for command <command>: <what was expected>".
std::expected<std::string, Error> string_argument(const CommandCall& call, std::string_view name);
std::expected<std::optional<std::string>, Error> optional_string_argument(const CommandCall& call,
                                                                          std::string_view name);
std::expected<std::vector<std::string>, Error> string_list_argument(const CommandCall& call,
                                                                    std::string_view name);

}  // namespace shell
