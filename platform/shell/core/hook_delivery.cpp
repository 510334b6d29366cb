#include "shell/core/hook_delivery.hpp"

namespace shell {

void deliver_page_load(std::string_view label, std::optional<std::string_view> address,
                       PageLoadPhase phase, const std::optional<ViewHooks>& registered,
                       const AppHandlers& handlers, HandleMaker& handles) {
  if (!address) return;
  auto parsed = url::parse(*address);
  if (!parsed || !registered) return;
  if (handlers.page_load) {
    std::unique_ptr<BrowserView> view = handles.view(label);
    handlers.page_load(*view, *parsed, phase);
  }
  if (registered->page_load) {
    registered->page_load->run(Page{handles.view(label), handles.window(registered->window_label)},
                               *parsed, phase);
  }
}

PermissionAnswer decide_permission(std::string_view label, PermissionRequestKind kind,
                                   const std::optional<ViewHooks>& registered,
                                   const AppHandlers& handlers, HandleMaker& handles) {
  if (!registered) return PermissionAnswer::default_handling;
  PermissionAnswer answer = PermissionAnswer::default_handling;
  if (registered->permission_request) {
    answer = registered->permission_request->run(handles.view(label), kind);
  }
  if (answer == PermissionAnswer::default_handling && handlers.permission_request) {
    std::unique_ptr<BrowserView> view = handles.view(label);
    answer = handlers.permission_request(*view, kind);
  }
  return answer;
}

}  // namespace shell
