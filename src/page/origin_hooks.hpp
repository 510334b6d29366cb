#pragma once

#include <memory>

#include "shell/types/hooks.hpp"
#include "url/url.hpp"

namespace tolvane::page {

// What each browser-view hook holds: its own copy of the application's origin.
struct OriginCapture {
  url::WebOrigin origin;
};

// Has the page script evaluated in every finished page whose address has the capture's origin.
void on_main_page_load(const OriginCapture& capture, shell::Page page, const url::Url& address,
                       shell::PageLoadPhase phase);
void on_main_page_load_once(OriginCapture capture, shell::Page page, const url::Url& address,
                            shell::PageLoadPhase phase);

// Grants camera requests while the view's top-level page has the capture's origin; every other
// request, and every failure, is left to the engine's default handling. Never denies.
shell::PermissionAnswer on_main_permission_request(const OriginCapture& capture,
                                                   std::unique_ptr<shell::BrowserView> view,
                                                   shell::PermissionRequestKind kind);
shell::PermissionAnswer on_main_permission_request_once(OriginCapture capture,
                                                        std::unique_ptr<shell::BrowserView> view,
                                                        shell::PermissionRequestKind kind);

void release_origin_capture(OriginCapture capture);

std::unique_ptr<shell::PageLoadHook> make_main_page_load_hook(OriginCapture capture);
std::unique_ptr<shell::PermissionRequestHook> make_main_permission_hook(OriginCapture capture);

}  // namespace tolvane::page
