#include "shell/gtk/download_notice.hpp"

#include <cstdio>
#include <cstdlib>

#include "shell/core/engine_setup.hpp"

namespace shell {
namespace {

// How long a notice stays after its download ended: long enough to read a path.
constexpr guint saved_notice_seconds = 6;
constexpr guint failed_notice_seconds = 12;

constexpr const char* parts_key = "paneway-download-notice";

struct NoticeParts {
  GtkLabel* name;
  GtkLabel* status;
  GtkProgressBar* progress;
  guint close_timer = 0;

  NoticeParts(GtkLabel* name_label, GtkLabel* status_label, GtkProgressBar* progress_bar)
      : name(name_label), status(status_label), progress(progress_bar) {}
  NoticeParts(const NoticeParts&) = delete;
  NoticeParts& operator=(const NoticeParts&) = delete;
  ~NoticeParts() {
    if (close_timer != 0) g_source_remove(close_timer);
  }
};

NoticeParts& parts_of(GtkWidget* notice) {
  return *static_cast<NoticeParts*>(g_object_get_data(G_OBJECT(notice), parts_key));
}

bool printing_notices() {
  static const bool printing = [] {
    const char* value = std::getenv(std::string(automation_variable).c_str());
    return value != nullptr && automation_has(value, print_download_notices_word);
  }();
  return printing;
}

void print_notice(NoticeParts& parts) {
  if (!printing_notices()) return;
  std::fprintf(stderr, "download notice: %s: %s\n", gtk_label_get_text(parts.name),
               gtk_label_get_text(parts.status));
}

void set_status(GtkWidget* notice, const std::string& text) {
  NoticeParts& parts = parts_of(notice);
  if (text == gtk_label_get_text(parts.status)) return;
  gtk_label_set_text(parts.status, text.c_str());
  print_notice(parts);
}

void close_later(GtkWidget* notice, guint seconds) {
  NoticeParts& parts = parts_of(notice);
  gtk_widget_hide(GTK_WIDGET(parts.progress));
  if (parts.close_timer != 0) g_source_remove(parts.close_timer);
  parts.close_timer = g_timeout_add_seconds(
      seconds,
      [](gpointer data) -> gboolean {
        auto* closing = static_cast<GtkWidget*>(data);
        NoticeParts& closing_parts = parts_of(closing);
        closing_parts.close_timer = 0;
        if (printing_notices()) {
          std::fprintf(stderr, "download notice closed: %s\n",
                       gtk_label_get_text(closing_parts.name));
        }
        gtk_widget_destroy(closing);
        return G_SOURCE_REMOVE;
      },
      notice);
}

// The theme's on-screen-display look, with room around the text.
void style_notice(GtkWidget* notice) {
  static GtkCssProvider* const provider = [] {
    GtkCssProvider* created = gtk_css_provider_new();
    gtk_css_provider_load_from_data(created, "box { padding: 8px 12px; border-radius: 6px; }", -1,
                                    nullptr);
    return created;
  }();
  GtkStyleContext* style = gtk_widget_get_style_context(notice);
  gtk_style_context_add_class(style, GTK_STYLE_CLASS_OSD);
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

GtkLabel* new_label(PangoEllipsizeMode ellipsize) {
  auto* label = GTK_LABEL(gtk_label_new(""));
  gtk_label_set_xalign(label, 0);
  gtk_label_set_ellipsize(label, ellipsize);
  gtk_label_set_max_width_chars(label, 60);
  return label;
}

}  // namespace

GtkWidget* add_download_notice_area(GtkWidget* view) {
  GtkWidget* parent = gtk_widget_get_parent(view);
  GtkOverlay* overlay;
  if (GTK_IS_OVERLAY(parent)) {
    overlay = GTK_OVERLAY(parent);
  } else {
    overlay = GTK_OVERLAY(gtk_overlay_new());
    g_object_ref(view);
    if (parent != nullptr) {
      gtk_container_remove(GTK_CONTAINER(parent), view);
      gtk_container_add(GTK_CONTAINER(parent), GTK_WIDGET(overlay));
    }
    gtk_container_add(GTK_CONTAINER(overlay), view);
    g_object_unref(view);
  }
  GtkWidget* area = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_set_halign(area, GTK_ALIGN_START);
  gtk_widget_set_valign(area, GTK_ALIGN_END);
  gtk_widget_set_margin_start(area, 12);
  gtk_widget_set_margin_bottom(area, 12);
  gtk_overlay_add_overlay(overlay, area);
  // The page under and beside the notices keeps the pointer.
  gtk_overlay_set_overlay_pass_through(overlay, area, TRUE);
  gtk_widget_show(area);
  return area;
}

GtkWidget* add_download_notice(GtkWidget* area) {
  GtkWidget* notice = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  style_notice(notice);
  GtkLabel* name = new_label(PANGO_ELLIPSIZE_MIDDLE);
  PangoAttrList* bold = pango_attr_list_new();
  pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  gtk_label_set_attributes(name, bold);
  pango_attr_list_unref(bold);
  gtk_label_set_text(name, "Download");
  GtkLabel* status = new_label(PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_text(status, "Starting");
  auto* progress = GTK_PROGRESS_BAR(gtk_progress_bar_new());
  gtk_container_add(GTK_CONTAINER(notice), GTK_WIDGET(name));
  gtk_container_add(GTK_CONTAINER(notice), GTK_WIDGET(status));
  gtk_container_add(GTK_CONTAINER(notice), GTK_WIDGET(progress));
  g_object_set_data_full(G_OBJECT(notice), parts_key, new NoticeParts{name, status, progress},
                         [](gpointer freed) { delete static_cast<NoticeParts*>(freed); });
  gtk_container_add(GTK_CONTAINER(area), notice);
  gtk_widget_show_all(notice);
  print_notice(parts_of(notice));
  return notice;
}

void show_download_name(GtkWidget* notice, const std::string& name) {
  NoticeParts& parts = parts_of(notice);
  gtk_label_set_text(parts.name, name.c_str());
  print_notice(parts);
}

void show_download_progress(GtkWidget* notice, guint64 received, guint64 total) {
  NoticeParts& parts = parts_of(notice);
  char* received_text = g_format_size(received);
  std::string text;
  if (total > 0 && received <= total) {
    char* total_text = g_format_size(total);
    guint64 percent = received * 100 / total;
    text = "Downloading, " + std::to_string(percent) + "% of " + total_text;
    g_free(total_text);
    gtk_progress_bar_set_fraction(parts.progress, static_cast<double>(received) / total);
  } else {
    text = std::string("Downloading, ") + received_text;
    gtk_progress_bar_pulse(parts.progress);
  }
  g_free(received_text);
  set_status(notice, text);
}

void show_download_saved(GtkWidget* notice, const std::string& path) {
  set_status(notice, "Saved to " + path);
  close_later(notice, saved_notice_seconds);
}

void show_download_failed(GtkWidget* notice, const std::string& reason) {
  set_status(notice, "Failed: " + reason);
  close_later(notice, failed_notice_seconds);
}

}  // namespace shell
