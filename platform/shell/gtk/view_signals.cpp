#include "shell/gtk/view_signals.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shell/core/engine_events.hpp"
#include "shell/gtk/application_state.hpp"
#include "shell/gtk/browser_handles.hpp"
#include "shell/gtk/load_failure.hpp"
#include "shell/gtk/permission_request_description.hpp"

namespace shell {
namespace {

// The signal handlers' data; the view owns it and frees it when it is finalised, after its
// handlers are gone.
struct ViewSignalData {
  ApplicationState* state;
  std::string label;
  // The address of a load that failed before it committed and that the engine answers with its
  // error page. The engine reports that load finished while the view still names the page before
  // it, so the report carries this address instead.
  std::optional<std::string> failed_address;
};

constexpr const char* signal_data_key = "paneway-view-signal-data";

std::optional<LoadEvent> load_event_of(WebKitLoadEvent event) {
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      return LoadEvent::started;
    case WEBKIT_LOAD_REDIRECTED:
      return LoadEvent::redirected;
    case WEBKIT_LOAD_COMMITTED:
      return LoadEvent::committed;
    case WEBKIT_LOAD_FINISHED:
      return LoadEvent::finished;
  }
  return std::nullopt;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto& signal = *static_cast<ViewSignalData*>(data);
  std::optional<LoadEvent> load_event = load_event_of(event);
  if (!load_event) return;
  std::optional<std::string> failed_address = std::exchange(signal.failed_address, std::nullopt);
  if (*load_event != LoadEvent::finished) failed_address.reset();
  std::optional<PageLoadPhase> phase = phase_for(*load_event);
  if (!phase) return;
  std::optional<std::string_view> address;
  if (failed_address) {
    address = *failed_address;
  } else if (const char* current = webkit_web_view_get_uri(view); current != nullptr) {
    address = current;
  }
  GtkHandleMaker handles(*signal.state);
  deliver_page_load(signal.label, address, *phase, signal.state->registry.hooks_of(signal.label),
                    signal.state->handlers, handles);
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent event, gchar* failing_uri, GError* error,
                        gpointer data) {
  auto& signal = *static_cast<ViewSignalData*>(data);
  if (event != WEBKIT_LOAD_COMMITTED && failing_uri != nullptr && engine_shows_error_page(error)) {
    signal.failed_address = failing_uri;
  }
  return FALSE;  // the engine shows its error page
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer data) {
  auto& signal = *static_cast<ViewSignalData*>(data);
  PermissionRequestKind kind = kind_of(describe_permission_request(request));
  GtkHandleMaker handles(*signal.state);
  PermissionAnswer answer =
      decide_permission(signal.label, kind, signal.state->registry.hooks_of(signal.label),
                        signal.state->handlers, handles);
  switch (action_for(answer)) {
    case PermissionAction::allow:
      webkit_permission_request_allow(request);
      return TRUE;
    case PermissionAction::deny:
      webkit_permission_request_deny(request);
      return TRUE;
    case PermissionAction::leave_to_engine:
      return FALSE;
  }
  return FALSE;
}

// No view for the new window: nothing opens, and the page that asked stays where it is.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;
}

}  // namespace

void connect_view_signals(WebKitWebView* view, ApplicationState& state, std::string label,
                          bool has_page_load_hook, bool has_permission_hook) {
  auto* data = new ViewSignalData{&state, std::move(label), std::nullopt};
  g_object_set_data_full(G_OBJECT(view), signal_data_key, data,
                         [](gpointer freed) { delete static_cast<ViewSignalData*>(freed); });
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
  if (has_page_load_hook) {
    g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), data);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), data);
  }
  if (has_permission_hook) {
    g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), data);
  }
}

}  // namespace shell
