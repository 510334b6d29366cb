#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

namespace shell {

// What users expect of a browser view beyond what the engine does by itself: permission prompts,
// the browser's keys, the navigation policy and the link status bubble. The view must be in its
// window already; call after the hooks' handlers are connected, so they decide first.
void install_browser_defaults(WebKitWebView* view,
                              const std::optional<std::filesystem::path>& profile_folder);

}  // namespace shell
