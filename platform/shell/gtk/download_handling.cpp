// The engine's own handling saves a download under the name the page suggests and, when a file
// of that name exists, fails and deletes that file. Here each download gets a new file, created
// exclusively before the engine writes to it.
#include "shell/gtk/download_handling.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "shell/core/download_file.hpp"
#include "shell/core/download_name.hpp"
#include "shell/gtk/download_notice.hpp"

namespace shell {
namespace {

constexpr const char* notice_area_key = "paneway-download-notice-area";
constexpr const char* download_state_key = "paneway-download-state";

// The XDG download folder; the home folder when the user's folders name none.
std::filesystem::path user_download_folder() {
  if (const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); folder != nullptr) {
    return folder;
  }
  return g_get_home_dir();
}

// What one download has come to; the download owns it. The notice is cleared when the window
// that shows it goes first.
struct DownloadState {
  GtkWidget* notice = nullptr;
  std::optional<std::filesystem::path> file;
  std::optional<std::string> refusal;
  bool failed = false;

  DownloadState() = default;
  DownloadState(const DownloadState&) = delete;
  DownloadState& operator=(const DownloadState&) = delete;
  ~DownloadState() {
    if (notice != nullptr) {
      g_object_remove_weak_pointer(G_OBJECT(notice), reinterpret_cast<gpointer*>(&notice));
    }
  }
};

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer data) {
  auto& state = *static_cast<DownloadState*>(data);
  std::string name = safe_download_name(suggested == nullptr ? "" : suggested);
  if (state.notice != nullptr) show_download_name(state.notice, name);
  auto file = create_unique_download_file(user_download_folder(), name);
  if (!file) {
    state.refusal = file.error().message;
    webkit_download_cancel(download);
    return TRUE;
  }
  state.file = *file;
  if (state.notice != nullptr && file->filename() != name) {
    show_download_name(state.notice, file->filename().string());
  }
  gchar* uri = g_filename_to_uri(file->c_str(), nullptr, nullptr);
  // The file is ours and empty: the engine replaces it, where it would fail on it, and on that
  // failure delete it.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_received_data(WebKitDownload* download, guint64, gpointer data) {
  auto& state = *static_cast<DownloadState*>(data);
  if (state.notice == nullptr) return;
  WebKitURIResponse* response = webkit_download_get_response(download);
  guint64 total = response == nullptr ? 0 : webkit_uri_response_get_content_length(response);
  show_download_progress(state.notice, webkit_download_get_received_data_length(download), total);
}

void on_failed(WebKitDownload*, GError* error, gpointer data) {
  auto& state = *static_cast<DownloadState*>(data);
  state.failed = true;
  if (state.notice == nullptr) return;
  show_download_failed(state.notice, state.refusal.value_or(error->message));
}

void on_finished(WebKitDownload*, gpointer data) {
  auto& state = *static_cast<DownloadState*>(data);
  if (state.failed || state.notice == nullptr || !state.file) return;
  // The folder's name may be in no encoding that the window can show.
  gchar* shown = g_filename_display_name(state.file->c_str());
  show_download_saved(state.notice, shown);
  g_free(shown);
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  auto* state = new DownloadState;
  g_object_set_data_full(G_OBJECT(download), download_state_key, state,
                         [](gpointer freed) { delete static_cast<DownloadState*>(freed); });
  if (WebKitWebView* view = webkit_download_get_web_view(download); view != nullptr) {
    if (auto* area = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(view), notice_area_key))) {
      state->notice = add_download_notice(area);
      g_object_add_weak_pointer(G_OBJECT(state->notice),
                                reinterpret_cast<gpointer*>(&state->notice));
    }
  }
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), state);
  g_signal_connect(download, "received-data", G_CALLBACK(on_received_data), state);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), state);
  g_signal_connect(download, "finished", G_CALLBACK(on_finished), state);
}

void forget_notice_area(GtkWidget*, gpointer view) {
  g_object_set_data(G_OBJECT(view), notice_area_key, nullptr);
}

}  // namespace

void install_download_handling(WebKitWebView* view) {
  GtkWidget* area = add_download_notice_area(GTK_WIDGET(view));
  g_object_set_data(G_OBJECT(view), notice_area_key, area);
  // The window's end may take the area before the view.
  g_signal_connect_object(area, "destroy", G_CALLBACK(forget_notice_area), view, GConnectFlags{});
  g_signal_connect(webkit_web_view_get_context(view), "download-started",
                   G_CALLBACK(on_download_started), nullptr);
}

}  // namespace shell
