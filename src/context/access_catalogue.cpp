#include "context/access_catalogue.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tolvane::context {
namespace {

using Names = std::span<const std::string_view>;

// One host-command family of the shell: its commands in ascending byte order, and the commands
// its default group allows, in the group's own order. Each command has exactly one allow- and
// one deny- permission; the permissions are derived from the commands.
struct CommandFamily {
  std::string_view key;
  Names commands;
  Names default_commands;
};

constexpr std::array<std::string_view, 16> app_commands{
    "app_hide",
    "app_show",
    "bundle_type",
    "default_window_icon",
    "exit",
    "fetch_data_store_identifiers",
    "identifier",
    "name",
    "register_listener",
    "remove_data_store",
    "remove_listener",
    "set_app_theme",
    "set_dock_visibility",
    "supports_multiple_windows",
    "toolkit_version",
    "version",
};
constexpr std::array<std::string_view, 8> app_defaults{
    "version",         "name",
    "toolkit_version", "identifier",
    "bundle_type",     "register_listener",
    "remove_listener", "supports_multiple_windows",
};

constexpr std::array<std::string_view, 4> event_commands{"emit", "emit_to", "listen", "unlisten"};
constexpr std::array<std::string_view, 4> event_defaults{"listen", "unlisten", "emit", "emit_to"};

constexpr std::array<std::string_view, 5> image_commands{"from_bytes", "from_path", "new", "rgba",
                                                         "size"};
constexpr std::array<std::string_view, 5> image_defaults{"new", "from_bytes", "from_path", "rgba",
                                                         "size"};

constexpr std::array<std::string_view, 22> menu_commands{
    "append",
    "create_default",
    "get",
    "insert",
    "is_checked",
    "is_enabled",
    "items",
    "new",
    "popup",
    "prepend",
    "remove",
    "remove_at",
    "set_accelerator",
    "set_as_app_menu",
    "set_as_help_menu_for_nsapp",
    "set_as_window_menu",
    "set_as_windows_menu_for_nsapp",
    "set_checked",
    "set_enabled",
    "set_icon",
    "set_text",
    "text",
};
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

constexpr std::array<std::string_view, 8> path_commands{
    "basename", "dirname",   "extname", "is_absolute",
    "join",     "normalize", "resolve", "resolve_directory",
};
constexpr std::array<std::string_view, 8> path_defaults{
    "resolve_directory", "resolve", "normalize", "join",
    "dirname",           "extname", "basename",  "is_absolute",
};

constexpr std::array<std::string_view, 1> resources_commands{"close"};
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

constexpr std::array<std::string_view, 18> webview_commands{
    "clear_all_browsing_data",
    "create_webview",
    "create_webview_window",
    "get_all_webviews",
    "internal_toggle_devtools",
    "print",
    "reparent",
    "set_webview_auto_resize",
    "set_webview_background_color",
    "set_webview_focus",
    "set_webview_position",
    "set_webview_size",
    "set_webview_zoom",
    "webview_close",
    "webview_hide",
    "webview_position",
    "webview_show",
    "webview_size",
};
constexpr std::array<std::string_view, 4> webview_defaults{
    "get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"};

constexpr std::array<std::string_view, 79> window_commands{
    "activity_name",
    "available_monitors",
    "center",
    "close",
    "create",
    "current_monitor",
    "cursor_position",
    "destroy",
    "get_all_windows",
    "hide",
    "inner_position",
    "inner_size",
    "internal_toggle_maximize",
    "is_always_on_top",
    "is_closable",
    "is_decorated",
    "is_enabled",
    "is_focused",
    "is_fullscreen",
    "is_maximizable",
    "is_maximized",
    "is_minimizable",
    "is_minimized",
    "is_resizable",
    "is_visible",
    "maximize",
    "minimize",
    "monitor_from_point",
    "outer_position",
    "outer_size",
    "primary_monitor",
    "request_user_attention",
    "scale_factor",
    "scene_identifier",
    "set_always_on_bottom",
    "set_always_on_top",
    "set_background_color",
    "set_badge_count",
    "set_badge_label",
    "set_closable",
    "set_content_protected",
    "set_cursor_grab",
    "set_cursor_icon",
    "set_cursor_position",
    "set_cursor_visible",
    "set_decorations",
    "set_effects",
    "set_enabled",
    "set_focus",
    "set_focusable",
    "set_fullscreen",
    "set_fullscreen_on_monitor",
    "set_icon",
    "set_ignore_cursor_events",
    "set_max_size",
    "set_maximizable",
    "set_min_size",
    "set_minimizable",
    "set_overlay_icon",
    "set_position",
    "set_progress_bar",
    "set_resizable",
    "set_shadow",
    "set_simple_fullscreen",
    "set_size",
    "set_size_constraints",
    "set_skip_taskbar",
    "set_theme",
    "set_title",
    "set_title_bar_style",
    "set_visible_on_all_workspaces",
    "show",
    "start_dragging",
    "start_resize_dragging",
    "theme",
    "title",
    "toggle_maximize",
    "unmaximize",
    "unminimize",
};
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
    {"core:app", app_commands, app_defaults},
    {"core:event", event_commands, event_defaults},
    {"core:image", image_commands, image_defaults},
    {"core:menu", menu_commands, menu_defaults},
    {"core:path", path_commands, path_defaults},
    {"core:resources", resources_commands, resources_defaults},
    {"core:tray", tray_commands, tray_defaults},
    {"core:webview", webview_commands, webview_defaults},
    {"core:window", window_commands, window_defaults},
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

consteval bool families_are_well_formed() {
  std::array<std::string_view, families.size()> keys{};
  for (std::size_t i = 0; i < families.size(); ++i) {
    const CommandFamily& family = families[i];
    keys[i] = family.key;
    if (!(core_key < family.key) || !strictly_ascending(family.commands)) return false;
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

std::string kebab_case(std::string_view snake_case) {
  std::string name(snake_case);
  std::ranges::replace(name, '_', '-');
  return name;
}

std::string allow_identifier(std::string_view command) {
  return "allow-" + kebab_case(command);
}
std::string deny_identifier(std::string_view command) {
  return "deny-" + kebab_case(command);
}

// A permission without description, scopes, platforms or version.
shell::CommandPermission permission(std::string identifier, std::vector<std::string> allowed,
                                    std::vector<std::string> denied) {
  shell::CommandPermission made;
  made.identifier = std::move(identifier);
  made.allowed_commands = std::move(allowed);
  made.denied_commands = std::move(denied);
  return made;
}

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
    members.push_back(allow_identifier(command));
  }
  shell::OrderedMap<shell::CommandPermission> permissions;
  for (std::string_view command : family.commands) {
    std::string identifier = allow_identifier(command);
    permissions.insert_or_assign(identifier, permission(identifier, {std::string(command)}, {}));
  }
  for (std::string_view command : family.commands) {
    std::string identifier = deny_identifier(command);
    permissions.insert_or_assign(identifier, permission(identifier, {}, {std::string(command)}));
  }
  return {default_group(std::move(members)), std::move(permissions), {}, std::nullopt};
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
