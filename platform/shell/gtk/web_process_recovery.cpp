// The engine leaves a view whose page process died blank for good; a new process is only made
// for the next load. Loading a page that names the lost address gives the view that process at
// once and the user a way back, as browsers do.
#include "shell/gtk/web_process_recovery.hpp"

#include <string>

namespace shell {
namespace {

constexpr const char* recovery_key = "paneway-web-process-recovery";

struct Recovery {
  // Set while the page below is loading: a process that dies then gets no second page, so a
  // process that cannot live at all does not make the view load pages without end.
  bool loading_page = false;
};

std::string escaped_html(const char* text) {
  gchar* escaped = g_markup_escape_text(text, -1);
  std::string result(escaped);
  g_free(escaped);
  return result;
}

std::string recovery_page(const char* address, WebKitWebProcessTerminationReason reason) {
  const char* what = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                         ? "The page used too much memory and was closed."
                         : "The page stopped working.";
  return std::string(
             "<!doctype html><html><head><meta charset=\"utf-8\"><title>Page stopped</title>"
             "<style>body{font:16px sans-serif;margin:3em}button{font-size:16px}</style>"
             "</head><body><h1>") +
         what + "</h1><p>" + escaped_html(address) +
         "</p><p><button id=\"reload\" autofocus onclick=\"location.reload()\">Reload</button>"
         "</p></body></html>";
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_FINISHED) static_cast<Recovery*>(data)->loading_page = false;
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer data) {
  auto& recovery = *static_cast<Recovery*>(data);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || recovery.loading_page) return;
  const char* current = webkit_web_view_get_uri(view);
  std::string address = current == nullptr ? "about:blank" : current;
  recovery.loading_page = true;
  // Shown in place of the lost address, so that a reload loads that address again.
  webkit_web_view_load_alternate_html(view, recovery_page(address.c_str(), reason).c_str(),
                                      address.c_str(), address.c_str());
}

}  // namespace

void recover_after_web_process_end(WebKitWebView* view) {
  auto* recovery = new Recovery;
  g_object_set_data_full(G_OBJECT(view), recovery_key, recovery,
                         [](gpointer freed) { delete static_cast<Recovery*>(freed); });
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), recovery);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), recovery);
}

}  // namespace shell
