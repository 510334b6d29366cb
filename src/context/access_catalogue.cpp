#include "context/access_catalogue.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "shell/bridge/core_command_table.hpp"

namespace tolvane::context {
namespace {

using Names = std::span<const std::string_view>;

// One catalogued host-command family: its commands in ascending byte order (the shell's, but for
// the tray family, which the shell does not have), and the commands its default group allows, in
// the group's own order. The shell derives the permissions from the commands.
struct CommandFamily {
  std::string_view key;
  Names commands;
  Names default_commands;
};

constexpr std::array<std::string_view, 8> app_defaults{
    "version",         "name",
    "toolkit_version", "identifier",
    "bundle_type",     "register_listener",
    "remove_listener", "supports_multiple_windows",
};

constexpr std::array<std::string_view, 4> event_defaults{"listen", "unlisten", "emit", "emit_to"};

constexpr std::array<std::string_view, 5> image_defaults{"new", "from_bytes", "from_path", "rgba",
                                                         "size"};

constexpr std::array<std::string_view, 22> menu_defaults{
    "new",
    "append",
    "prepend",
    "insert",
    "remove",
    "remove_at",
    "items",
    "get",
    "popup",
    "create_default",
    "set_as_app_menu",
    "set_as_window_menu",
    "text",
    "set_text",
    "is_enabled",
    "set_enabled",
    "set_accelerator",
    "set_as_windows_menu_for_nsapp",
    "set_as_help_menu_for_nsapp",
    "is_checked",
    "set_checked",
    "set_icon",
};

constexpr std::array<std::string_view, 8> path_defaults{
    "resolve_directory", "resolve", "normalize", "join",
    "dirname",           "extname", "basename",  "is_absolute",
};

constexpr std::array<std::string_view, 1> resources_defaults{"close"};

// The shell registers no tray family; its permissions are catalogued all the same.
constexpr std::array<std::string_view, 12> tray_commands{
    "get_by_id",
    "new",
    "remove_by_id",
    "set_icon",
    "set_icon_as_template",
    "set_icon_with_as_template",
    "set_menu",
    "set_show_menu_on_left_click",
    "set_temp_dir_path",
    "set_title",
    "set_tooltip",
    "set_visible",
};
constexpr std::array<std::string_view, 12> tray_defaults{
    "new",
    "get_by_id",
    "remove_by_id",
    "set_icon",
    "set_menu",
    "set_tooltip",
    "set_title",
    "set_visible",
    "set_temp_dir_path",
    "set_icon_as_template",
    "set_icon_with_as_template",
    "set_show_menu_on_left_click",
};

constexpr std::array<std::string_view, 4> webview_defaults{
    "get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"};

constexpr std::array<std::string_view, 28> window_defaults{
    "get_all_windows",    "scale_factor",
    "inner_position",     "outer_position",
    "inner_size",         "outer_size",
    "is_fullscreen",      "is_minimized",
    "is_maximized",       "is_focused",
    "is_decorated",       "is_resizable",
    "is_maximizable",     "is_minimizable",
    "is_closable",        "is_visible",
    "is_enabled",         "title",
    "current_monitor",    "primary_monitor",
    "monitor_from_point", "available_monitors",
    "cursor_position",    "theme",
    "is_always_on_top",   "activity_name",
    "scene_identifier",   "internal_toggle_maximize",
};

// In ascending byte order of the key, the catalogue's own order.
constexpr std::array<CommandFamily, 9> families{{
    {"core:app", shell::core_family_commands("core:app"), app_defaults},
    {"core:event", shell::core_family_commands("core:event"), event_defaults},
    {"core:image", shell::core_family_commands("core:image"), image_defaults},
    {"core:menu", shell::core_family_commands("core:menu"), menu_defaults},
    {"core:path", shell::core_family_commands("core:path"), path_defaults},
    {"core:resources", shell::core_family_commands("core:resources"), resources_defaults},
    {"core:tray", tray_commands, tray_defaults},
    {"core:webview", shell::core_family_commands("core:webview"), webview_defaults},
    {"core:window", shell::core_family_commands("core:window"), window_defaults},
}};

// The `core` entry has no commands; its default group names the families' default groups.
constexpr std::string_view core_key = "core";
constexpr std::array<std::string_view, 9> core_default_families{
    "core:path",  "core:event",     "core:window", "core:webview", "core:app",
    "core:image", "core:resources", "core:menu",   "core:tray",
};

constexpr std::string_view default_group_identifier = "default";

consteval bool strictly_ascending(Names names) {
  return std::ranges::adjacent_find(names, std::ranges::greater_equal{}) == names.end();
}

consteval bool contains(Names names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Each family of the shell's table is catalogued.
consteval bool covers_the_core_table() {
  for (const shell::CoreCommandFamily& core : shell::core_command_families) {
    if (std::ranges::find(families, core.key, &CommandFamily::key) == families.end()) return false;
  }
  return true;
}
static_assert(covers_the_core_table(), "every core family of the shell must be catalogued");

consteval bool families_are_well_formed() {
  std::array<std::string_view, families.size()> keys{};
  for (std::size_t i = 0; i < families.size(); ++i) {
    const CommandFamily& family = families[i];
    keys[i] = family.key;
    if (!(core_key < family.key) || family.commands.empty() ||
        !strictly_ascending(family.commands)) {
      return false;
    }
    for (std::string_view member : family.default_commands) {
      if (!contains(family.commands, member)) return false;
    }
  }
  if (!strictly_ascending(keys)) return false;
  for (std::string_view key : core_default_families) {
    if (!contains(keys, key)) return false;
  }
  return true;
}
static_assert(families_are_well_formed(),
              "family keys and commands must be distinct and in byte order, and default groups "
              "may only name commands of their own family and existing families");

shell::PermissionGroup default_group(std::vector<std::string> members) {
  return {std::string(default_group_identifier), std::string(), std::move(members)};
}

shell::PermissionManifest core_manifest() {
  std::vector<std::string> members;
  for (std::string_view family : core_default_families) {
    members.push_back(std::string(family) + ":" + std::string(default_group_identifier));
  }
  return {default_group(std::move(members)), {}, {}, std::nullopt};
}

shell::PermissionManifest family_manifest(const CommandFamily& family) {
  std::vector<std::string> members;
  for (std::string_view command : family.default_commands) {
    members.push_back(shell::allow_permission_identifier(command));
  }
  return {default_group(std::move(members)),
          shell::command_permissions(family.commands),
          {},
          std::nullopt};
}

}  // namespace

shell::AccessAuthority build_access_authority() {
  shell::OrderedMap<shell::PermissionManifest> catalogue;
  catalogue.insert_or_assign(std::string(core_key), core_manifest());
  for (const CommandFamily& family : families) {
    catalogue.insert_or_assign(std::string(family.key), family_manifest(family));
  }
  shell::AccessAuthority authority;
  authority.catalogue = std::move(catalogue);
  authority.has_app_manifest = false;
  return authority;
}

}  // namespace tolvane::context
