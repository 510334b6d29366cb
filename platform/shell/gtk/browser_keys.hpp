#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// The browser's keys on the view: reload (F5, Ctrl+R; bypassing the cache with Ctrl+F5,
// Ctrl+Shift+R), history (Alt+Left, Alt+Right, the mouse's back and forward buttons), zoom
// (Ctrl+Plus, Ctrl+Minus, Ctrl+0, Ctrl+wheel), print (Ctrl+P) and find (Ctrl+F, F3). Keys act
// only when the page did not take them (preventDefault).
void install_browser_keys(WebKitWebView* view);

}  // namespace shell
