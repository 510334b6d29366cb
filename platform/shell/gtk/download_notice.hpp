#pragma once

#include <gtk/gtk.h>

#include <string>

namespace shell {

// The automation word that also writes every notice's text, and its closing, to standard error,
// so tests can read what the window shows.
inline constexpr const char* print_download_notices_word = "print-download-notices";

// A column in the bottom corner of `view`, over its page, where the notices of its downloads
// show; the view gets an overlay around it unless it is in one already. Returns the column.
GtkWidget* add_download_notice_area(GtkWidget* view);

// Each notice is a widget of `area` that goes away by itself a while after its download ended,
// or when the window does; the functions below take it. It first names no file.
GtkWidget* add_download_notice(GtkWidget* area);
void show_download_name(GtkWidget* notice, const std::string& name);
// `total` is 0 when the server did not say how long the file is.
void show_download_progress(GtkWidget* notice, guint64 received, guint64 total);
void show_download_saved(GtkWidget* notice, const std::string& path);
void show_download_failed(GtkWidget* notice, const std::string& reason);

}  // namespace shell
