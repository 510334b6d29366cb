#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace shell {

// The overlay over the view that the shell's bubbles, bars and prompts float in. The first call
// puts the view, which must already be in its container, into a new overlay in its place; later
// calls, and a view that is already in an overlay, give that overlay.
GtkOverlay* view_overlay(WebKitWebView* view);

// Adds `child` floating over the view, hidden until shown, letting the pointer through to the
// view when `pass_through`.
void add_over_view(WebKitWebView* view, GtkWidget* child, bool pass_through);

}  // namespace shell
