#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shell/types/access_authority.hpp"

namespace shell {

using CommandNames = std::span<const std::string_view>;

// One of the shell's core host-command families: its key and every command it has, in ascending
// byte order. Commands that this platform cannot carry out are listed all the same; they answer
// that they are not available.
struct CoreCommandFamily {
  std::string_view key;
  CommandNames commands;
};

inline constexpr std::array<std::string_view, 8> core_path_commands{
    "basename", "dirname",   "extname", "is_absolute",
    "join",     "normalize", "resolve", "resolve_directory",
};
inline constexpr std::array<std::string_view, 4> core_event_commands{
    "emit",
    "emit_to",
    "listen",
    "unlisten",
};
inline constexpr std::array<std::string_view, 79> core_window_commands{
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
inline constexpr std::array<std::string_view, 18> core_webview_commands{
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
inline constexpr std::array<std::string_view, 16> core_app_commands{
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
inline constexpr std::array<std::string_view, 1> core_resources_commands{
    "close",
};
inline constexpr std::array<std::string_view, 5> core_image_commands{
    "from_bytes", "from_path", "new", "rgba", "size",
};
inline constexpr std::array<std::string_view, 22> core_menu_commands{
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

// The core families in the order the shell registers them. The channel family, whose one
// command the access check exempts, is no part of it: it has no permissions.
inline constexpr std::array<CoreCommandFamily, 8> core_command_families{{
    {"core:path", core_path_commands},
    {"core:event", core_event_commands},
    {"core:window", core_window_commands},
    {"core:webview", core_webview_commands},
    {"core:app", core_app_commands},
    {"core:resources", core_resources_commands},
    {"core:image", core_image_commands},
    {"core:menu", core_menu_commands},
}};

// The commands of the core family `key`; empty for a key that names none.
constexpr CommandNames core_family_commands(std::string_view key) {
  for (const CoreCommandFamily& family : core_command_families) {
    if (family.key == key) return family.commands;
  }
  return {};
}

// "allow-" and "deny-" followed by the command's name in kebab case, as "allow-set-title".
std::string allow_permission_identifier(std::string_view command);
std::string deny_permission_identifier(std::string_view command);

// The permissions of a family with `commands`: for each command one allow- permission that allows
// only it and one deny- permission that denies only it, with nothing else set.
OrderedMap<CommandPermission> command_permissions(CommandNames commands);

}  // namespace shell
