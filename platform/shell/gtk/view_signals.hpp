#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace shell {

class ApplicationState;

// Connects what a browser view reports to the shell: load events when the view has a page-load
// hook, permission requests when it has a permission hook, and the refusal of every new-window
// request. Title changes and downloads are left alone, so the window keeps its title and the
// engine handles downloads itself. Call before the view loads its first page.
void connect_view_signals(WebKitWebView* view, ApplicationState& state, std::string label,
                          bool has_page_load_hook, bool has_permission_hook);

}  // namespace shell
