#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

namespace shell {

// Permission requests that reach the engine's default handling (no hook, or the hook left them
// to it) ask the user in the view, for the kinds the engine does not decide by itself. Answers
// are remembered by origin and kind in the profile folder, or for the run without one. Connect
// after the permission hook's handler, which then decides first.
void ask_permissions_in_view(WebKitWebView* view,
                             const std::optional<std::filesystem::path>& profile_folder);

}  // namespace shell
