// Building a window with its browser view, in the order that decides what exists after a failure:
// nothing before the address and the label have passed, the profile folder before the engine is
// found missing, the hooks before the first page loads.
#include <gtk/gtk.h>

#include "shell/core/profile_folder.hpp"
#include "shell/core/window_checks.hpp"
#include "shell/core/window_settings.hpp"
#include "shell/gtk/application_state.hpp"
#include "shell/gtk/browser_defaults.hpp"
#include "shell/gtk/browser_view_factory.hpp"
#include "shell/gtk/download_handling.hpp"
#include "shell/gtk/runtime_missing_dialog.hpp"
#include "shell/gtk/view_signals.hpp"
#include "shell/gtk/window_icon_pixbuf.hpp"

namespace shell {
namespace {

struct WindowSignalData {
  ApplicationState* state;
  std::string label;
};

// The last window closed ends the event loop, and with it the process, with status 0.
void on_window_destroyed(GtkWidget*, gpointer data) {
  auto& window = *static_cast<WindowSignalData*>(data);
  window.state->registry.remove_window(window.label);
  if (window.state->registry.window_count() == 0) {
    window.state->exit_code = 0;
    gtk_main_quit();
  }
}

void on_view_destroyed(GtkWidget*, gpointer data) {
  auto& window = *static_cast<WindowSignalData*>(data);
  window.state->registry.remove_view(window.label);
}

template <typename Data>
void give_to(GObject* owner, const char* key, Data* data) {
  g_object_set_data_full(owner, key, data,
                         [](gpointer freed) { delete static_cast<Data*>(freed); });
}

GtkWindow* new_window(const std::string& title, LogicalSize size,
                      const ApplicationContext& context) {
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_default_size(window, size.width, size.height);
  if (context.default_window_icon) {
    if (GdkPixbuf* icon = pixbuf_from_icon(*context.default_window_icon)) {
      gtk_window_set_icon(window, icon);
      g_object_unref(icon);
    }
  }
  return window;
}

}  // namespace

std::expected<WindowHandle, Error> WindowBuilder::build() && {
  std::unique_ptr<Settings> settings = std::move(settings_);
  ApplicationState& state = app_->state();
  const std::string& label = settings->label;

  if (auto checked = check_window_address(settings->address); !checked) {
    return std::unexpected(checked.error());
  }
  if (auto checked = check_label(label); !checked) return std::unexpected(checked.error());
  if (state.registry.label_in_use(label)) return std::unexpected(label_in_use_error(label));
  auto size = logical_size(settings->width, settings->height);
  if (!size) return std::unexpected(size.error());

  auto profile =
      prepare_profile_folder(user_data_folder(g_getenv("XDG_DATA_HOME"), g_get_home_dir()),
                             state.context.configuration.identifier);
  if (!profile) return std::unexpected(profile.error());
  if (*profile) {
    if (auto claimed = state.instance.claim(**profile); !claimed) {
      return std::unexpected(claimed.error());
    }
  }

  if (!state.engine_found) {
    show_runtime_missing_dialog();
    return std::unexpected(
        Error{"runtime error: Could not find the webview runtime, make sure it is installed"});
  }

  GtkWindow* window = new_window(settings->title, *size, state.context);
  WebKitWebView* view = create_browser_view(state, *profile, BridgeLabels{label, label});
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  bool has_page_load_hook = settings->page_load_hook != nullptr;
  bool has_permission_hook = settings->permission_hook != nullptr;
  state.registry.add_window(label, window);
  state.registry.add_view(
      label, WindowRegistry::View{
                 .native = view,
                 .hooks = ViewHooks{.window_label = label,
                                    .page_load = std::move(settings->page_load_hook),
                                    .permission_request = std::move(settings->permission_hook)}});

  auto* window_data = new WindowSignalData{&state, label};
  give_to(G_OBJECT(window), "paneway-window", window_data);
  g_signal_connect(window, "destroy", G_CALLBACK(on_window_destroyed), window_data);
  auto* view_data = new WindowSignalData{&state, label};
  give_to(G_OBJECT(view), "paneway-view", view_data);
  g_signal_connect(view, "destroy", G_CALLBACK(on_view_destroyed), view_data);
  connect_view_signals(view, state, label, has_page_load_hook, has_permission_hook);
  install_browser_defaults(view, *profile);

  install_download_handling(view);
  gtk_widget_show_all(GTK_WIDGET(window));
  webkit_web_view_load_uri(view, std::string(settings->address.href()).c_str());
  return WindowHandle(label);
}

}  // namespace shell
