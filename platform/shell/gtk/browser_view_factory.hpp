#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>

#include "shell/gtk/bridge/bridge_installation.hpp"

namespace shell {

class ApplicationState;

// A browser view with an engine context of its own: its profile in `profile_folder` (the engine's
// default place when none), media capture on, autoplay as the shell's browser arguments ask, the
// local protocol and the bridge in place. Returns a floating reference, as GTK constructors do.
WebKitWebView* create_browser_view(ApplicationState& state,
                                   const std::optional<std::filesystem::path>& profile_folder,
                                   const BridgeLabels& labels);

}  // namespace shell
