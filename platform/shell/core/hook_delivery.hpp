#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/core/view_hooks.hpp"
#include "shell/types/hooks.hpp"
#include "url/url.hpp"

namespace shell {

// Handlers that see the reports and requests of every browser view of the application, beside
// the hooks of each view. Empty unless the application builder sets them.
struct AppHandlers {
  std::function<void(BrowserView& view, const url::Url& address, PageLoadPhase phase)> page_load;
  std::function<PermissionAnswer(BrowserView& view, PermissionRequestKind kind)> permission_request;
};

// Makes the handles the hooks receive; each handle finds its window or view by label anew.
class HandleMaker {
 public:
  virtual ~HandleMaker() = default;
  virtual std::unique_ptr<BrowserView> view(std::string_view label) = 0;
  virtual std::unique_ptr<Window> window(std::string_view label) = 0;
};

// A page-load report of the browser view `label`. `address` is the view's current address as the
// engine reports it (none when it has none) and `registered` the view's hooks as the registry
// holds them (none when no view of that label is registered). An address that does not parse as
// an absolute URL drops the report; otherwise the application's handler hears it first, then the
// view's hook.
void deliver_page_load(std::string_view label, std::optional<std::string_view> address,
                       PageLoadPhase phase, const std::optional<ViewHooks>& registered,
                       const AppHandlers& handlers, HandleMaker& handles);

// The answer to a permission request of the browser view `label`: default when no such view is
// registered; otherwise the view's hook answers, and a default answer is offered to the
// application's handler.
PermissionAnswer decide_permission(std::string_view label, PermissionRequestKind kind,
                                   const std::optional<ViewHooks>& registered,
                                   const AppHandlers& handlers, HandleMaker& handles);

}  // namespace shell
