#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// The view's navigation policy: an address of a scheme the view cannot show stays out of the view
// and is offered to the desktop's handler; a page of another origin than the top page's cannot
// navigate the top page without a user gesture.
void install_navigation_policy(WebKitWebView* view);

}  // namespace shell
