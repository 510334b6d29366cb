#include "shell/bridge/core_families.hpp"

#include <initializer_list>
#include <string>

#include "shell/bridge/bridge_request.hpp"
#include "shell/bridge/command_arguments.hpp"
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

CommandFamily family_of(std::string key, std::initializer_list<std::string_view> names) {
  CommandFamily family{std::move(key), {}};
  for (const auto name : names) family.commands.emplace(std::string(name), not_available);
  return family;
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

CommandFamily path_family() {
  auto family = family_of("core:path", {"basename", "dirname", "extname", "is_absolute", "join",
                                        "normalize", "resolve", "resolve_directory"});
  family.commands["basename"] = [](const CommandCall& call) -> CommandResult {
    auto path = string_argument(call, "path");
    if (!path) return std::unexpected(path.error());
    auto suffix = optional_string_argument(call, "ext");
    if (!suffix) return std::unexpected(suffix.error());
    return std::string(path_basename(*path, *suffix));
  };
  family.commands["dirname"] =
      on_path([](std::string_view p) { return std::string(path_dirname(p)); });
  family.commands["extname"] =
      on_path([](std::string_view p) { return std::string(path_extname(p)); });
  family.commands["is_absolute"] = on_path(path_is_absolute);
  family.commands["normalize"] = on_path(normalize_path);
  family.commands["join"] = [](const CommandCall& call) -> CommandResult {
    auto parts = string_list_argument(call, "paths");
    if (!parts) return std::unexpected(parts.error());
    return join_paths(*parts);
  };
  return family;
}

CommandFamily event_family() {
  return family_of("core:event", {"emit", "emit_to", "listen", "unlisten"});
}

CommandFamily window_family() {
  return family_of("core:window", {"activity_name",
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
                                   "unminimize"});
}

CommandFamily webview_family() {
  return family_of("core:webview",
                   {"clear_all_browsing_data", "create_webview", "create_webview_window",
                    "get_all_webviews", "internal_toggle_devtools", "print", "reparent",
                    "set_webview_auto_resize", "set_webview_background_color", "set_webview_focus",
                    "set_webview_position", "set_webview_size", "set_webview_zoom", "webview_close",
                    "webview_hide", "webview_position", "webview_show", "webview_size"});
}

CommandFamily app_family(const ApplicationContext& context) {
  auto family = family_of(
      "core:app", {"app_hide", "app_show", "bundle_type", "default_window_icon", "exit",
                   "fetch_data_store_identifiers", "identifier", "name", "register_listener",
                   "remove_data_store", "remove_listener", "set_app_theme", "set_dock_visibility",
                   "supports_multiple_windows", "toolkit_version", "version"});
  family.commands["identifier"] = constant(context.configuration.identifier);
  family.commands["name"] = constant(context.product_info.name);
  family.commands["toolkit_version"] = constant(std::string(shell_version));
  family.commands["version"] = constant(semver::to_string(context.product_info.version));
  return family;
}

CommandFamily resources_family() {
  return family_of("core:resources", {"close"});
}

CommandFamily image_family() {
  return family_of("core:image", {"from_bytes", "from_path", "new", "rgba", "size"});
}

CommandFamily menu_family() {
  return family_of("core:menu", {"append",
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
                                 "text"});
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

}  // namespace

std::expected<void, Error> register_core_families(CommandRegistry& registry,
                                                  const ApplicationContext& context,
                                                  ChannelDataStore& channels) {
  for (auto& family :
       {path_family(), event_family(), window_family(), webview_family(), app_family(context),
        resources_family(), image_family(), menu_family(), channel_family(channels)}) {
    if (auto added = registry.add_family(family); !added) return added;
  }
  return {};
}

}  // namespace shell
