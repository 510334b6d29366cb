// The reference the benchmarks measure the program against: a GTK window of the same inner size
// holding one WebKit web view that loads the address given as the last argument, and nothing else
// (no hooks, no bridge, no profile folder, no page script).
//
// With --pick-from <list>, a file chooser the page opens is answered as a user's pick would be,
// with the files named in <list> (one path a line), read when the chooser opens: the page script
// benchmark writes the list and then clicks the page's file input.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

gboolean pick_listed_files(WebKitWebView*, WebKitFileChooserRequest* request, gpointer list) {
  const char* list_path = static_cast<const char*>(list);
  gchar* text = nullptr;
  GError* error = nullptr;
  if (!g_file_get_contents(list_path, &text, nullptr, &error)) {
    std::fprintf(stderr, "bare window: cannot read the pick list %s: %s\n", list_path,
                 error->message);
    g_error_free(error);
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  gchar** lines = g_strsplit(text, "\n", -1);
  g_free(text);
  std::vector<const gchar*> files;
  for (gchar** line = lines; *line != nullptr; ++line) {
    if (**line != '\0') files.push_back(*line);
  }
  if (files.empty()) {
    std::fprintf(stderr, "bare window: the pick list %s names no file\n", list_path);
    webkit_file_chooser_request_cancel(request);
  } else {
    files.push_back(nullptr);
    webkit_file_chooser_request_select_files(request, files.data());
  }
  g_strfreev(lines);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const char* pick_list = nullptr;
  if (argc == 4 && std::strcmp(argv[1], "--pick-from") == 0) {
    pick_list = argv[2];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: %s [--pick-from <list>] <address>\n", argv[0]);
    return 2;
  }
  const char* address = argv[argc - 1];
  gtk_init(nullptr, nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* view = webkit_web_view_new();
  if (pick_list != nullptr) {
    g_signal_connect(view, "run-file-chooser", G_CALLBACK(pick_listed_files),
                     const_cast<char*>(pick_list));
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
  gtk_widget_show_all(window);

  gtk_main();
  return 0;
}
