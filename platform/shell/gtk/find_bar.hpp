#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// A small bar over the view that finds text on the page and counts the matches; Escape closes it.
void add_find_bar(WebKitWebView* view);
// Shows the bar with its text selected, to type what to find.
void open_find_bar(WebKitWebView* view);
// Goes to the next (or previous) match of the text in the bar, opening the bar when it has none.
void find_again(WebKitWebView* view, bool backwards);

}  // namespace shell
