#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// The address of the link under the pointer, in a small bubble at the view's bottom left corner,
// hidden when the pointer leaves the link.
void install_link_status(WebKitWebView* view);

}  // namespace shell
