#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// When the engine's page process of `view` dies (a crash, or ended for its memory use), the view
// shows a page in a new process that says so for the address that was showing, with a Reload
// action; reloading loads that address again the usual way.
void recover_after_web_process_end(WebKitWebView* view);

}  // namespace shell
