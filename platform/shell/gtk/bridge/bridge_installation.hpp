#pragma once

#include <string>

#include <webkit2/webkit2.h>

#include "shell/bridge/request_handler.hpp"

namespace shell {

struct BridgeLabels {
  std::string window;
  std::string view;
};

// Gives every page of `view` the bridge script at document start (top frame) and routes its
// requests to `handler`, replying to the page. Call once per view, before its first load; the view
// must have a user content manager of its own (its messages name no view), and `handler` must
// outlive the view.
void install_bridge(WebKitWebView* view, const RequestHandler& handler, const BridgeLabels& labels,
                    bool prototype_freezing);

}  // namespace shell
