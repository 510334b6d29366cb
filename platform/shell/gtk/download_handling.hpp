#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// Saves every download of the view's engine context in the user's downloads folder under a name
// of its own, never replacing a file, and shows each one in a notice over the view. Call it once
// the view is in its window.
void install_download_handling(WebKitWebView* view);

}  // namespace shell
