#include "shell/bridge/core_command_table.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace shell {

namespace {

constexpr bool strictly_ascending(CommandNames names) {
  return std::ranges::adjacent_find(names, std::ranges::greater_equal{}) == names.end();
}

constexpr bool table_is_well_formed() {
  for (const CoreCommandFamily& family : core_command_families) {
    if (family.commands.empty() || !strictly_ascending(family.commands)) return false;
    if (std::ranges::count(core_command_families, family.key, &CoreCommandFamily::key) != 1) {
      return false;
    }
  }
  return true;
}
static_assert(table_is_well_formed(),
              "every core family has a key of its own and its commands distinct, in byte order");

std::string kebab_case(std::string_view snake_case) {
  std::string name(snake_case);
  std::ranges::replace(name, '_', '-');
  return name;
}

CommandPermission permission(std::string identifier, std::vector<std::string> allowed,
                             std::vector<std::string> denied) {
  CommandPermission made;
  made.identifier = std::move(identifier);
  made.allowed_commands = std::move(allowed);
  made.denied_commands = std::move(denied);
  return made;
}

}  // namespace

std::string allow_permission_identifier(std::string_view command) {
  return "allow-" + kebab_case(command);
}

std::string deny_permission_identifier(std::string_view command) {
  return "deny-" + kebab_case(command);
}

OrderedMap<CommandPermission> command_permissions(CommandNames commands) {
  OrderedMap<CommandPermission> permissions;
  for (const std::string_view command : commands) {
    auto allow = allow_permission_identifier(command);
    permissions.insert_or_assign(allow, permission(allow, {std::string(command)}, {}));
    auto deny = deny_permission_identifier(command);
    permissions.insert_or_assign(deny, permission(deny, {}, {std::string(command)}));
  }
  return permissions;
}

}  // namespace shell
