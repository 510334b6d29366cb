#include "shell/gtk/find_bar.hpp"

#include <gtk/gtk.h>

#include <string>

#include "shell/core/find_text.hpp"
#include "shell/gtk/view_overlay.hpp"

namespace shell {
namespace {

struct FindBar {
  WebKitWebView* view;
  GtkWidget* bar;
  GtkEntry* entry;
  GtkLabel* count;
};

constexpr const char* find_bar_key = "paneway-find-bar";
constexpr guint32 find_options =
    WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE | WEBKIT_FIND_OPTIONS_WRAP_AROUND;

FindBar* find_bar_of(WebKitWebView* view) {
  return static_cast<FindBar*>(g_object_get_data(G_OBJECT(view), find_bar_key));
}

WebKitFindController* controller(const FindBar& bar) {
  return webkit_web_view_get_find_controller(bar.view);
}

void search(FindBar& bar) {
  const char* text = gtk_entry_get_text(bar.entry);
  if (*text == '\0') {
    webkit_find_controller_search_finish(controller(bar));
    gtk_label_set_text(bar.count, "");
    return;
  }
  webkit_find_controller_search(controller(bar), text, find_options, G_MAXUINT);
  webkit_find_controller_count_matches(controller(bar), text, find_options, G_MAXUINT);
}

void close_bar(FindBar& bar) {
  webkit_find_controller_search_finish(controller(bar));
  gtk_widget_hide(bar.bar);
  gtk_widget_grab_focus(GTK_WIDGET(bar.view));
}

void on_changed(GtkEditable*, gpointer data) {
  search(*static_cast<FindBar*>(data));
}

void step(FindBar& bar, bool backwards) {
  if (*gtk_entry_get_text(bar.entry) == '\0') return;
  if (backwards) {
    webkit_find_controller_search_previous(controller(bar));
  } else {
    webkit_find_controller_search_next(controller(bar));
  }
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& bar = *static_cast<FindBar*>(data);
  bool shift = (event->state & GDK_SHIFT_MASK) != 0;
  switch (event->keyval) {
    case GDK_KEY_Escape:
      close_bar(bar);
      return TRUE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_F3:
      step(bar, shift);
      return TRUE;
    default:
      return FALSE;
  }
}

void on_counted(WebKitFindController*, guint count, gpointer data) {
  gtk_label_set_text(static_cast<FindBar*>(data)->count, match_count_text(count).c_str());
}

void on_failed(WebKitFindController*, gpointer data) {
  gtk_label_set_text(static_cast<FindBar*>(data)->count, match_count_text(0).c_str());
}

void on_close_clicked(GtkButton*, gpointer data) {
  close_bar(*static_cast<FindBar*>(data));
}
void on_previous_clicked(GtkButton*, gpointer data) {
  step(*static_cast<FindBar*>(data), true);
}
void on_next_clicked(GtkButton*, gpointer data) {
  step(*static_cast<FindBar*>(data), false);
}

GtkWidget* icon_button(const char* icon, const char* tooltip, GCallback clicked, FindBar* bar) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_MENU);
  gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
  gtk_widget_set_tooltip_text(button, tooltip);
  g_signal_connect(button, "clicked", clicked, bar);
  return button;
}

}  // namespace

void add_find_bar(WebKitWebView* view) {
  auto* bar = new FindBar{view, nullptr, nullptr, nullptr};
  g_object_set_data_full(G_OBJECT(view), find_bar_key, bar,
                         [](gpointer freed) { delete static_cast<FindBar*>(freed); });
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "app-notification");
  gtk_widget_set_halign(box, GTK_ALIGN_END);
  gtk_widget_set_valign(box, GTK_ALIGN_START);
  GtkWidget* entry = gtk_search_entry_new();
  gtk_entry_set_placeholder_text(GTK_ENTRY(entry), "Find on page");
  GtkWidget* count = gtk_label_new("");
  gtk_label_set_width_chars(GTK_LABEL(count), 11);
  gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), count, FALSE, FALSE, 0);
  gtk_box_pack_start(
      GTK_BOX(box),
      icon_button("go-up-symbolic", "Previous match", G_CALLBACK(on_previous_clicked), bar), FALSE,
      FALSE, 0);
  gtk_box_pack_start(
      GTK_BOX(box), icon_button("go-down-symbolic", "Next match", G_CALLBACK(on_next_clicked), bar),
      FALSE, FALSE, 0);
  gtk_box_pack_start(
      GTK_BOX(box),
      icon_button("window-close-symbolic", "Close", G_CALLBACK(on_close_clicked), bar), FALSE,
      FALSE, 0);
  gtk_widget_show_all(box);
  bar->bar = box;
  bar->entry = GTK_ENTRY(entry);
  bar->count = GTK_LABEL(count);
  g_signal_connect(entry, "changed", G_CALLBACK(on_changed), bar);
  // On the entry itself: it would take Return and Escape for its own meanings first.
  g_signal_connect(entry, "key-press-event", G_CALLBACK(on_key), bar);
  WebKitFindController* find = webkit_web_view_get_find_controller(view);
  g_signal_connect(find, "counted-matches", G_CALLBACK(on_counted), bar);
  g_signal_connect(find, "failed-to-find-text", G_CALLBACK(on_failed), bar);
  add_over_view(view, box, false);
  gtk_widget_hide(box);
}

void open_find_bar(WebKitWebView* view) {
  FindBar* bar = find_bar_of(view);
  if (bar == nullptr) return;
  gtk_widget_show(bar->bar);
  gtk_widget_grab_focus(GTK_WIDGET(bar->entry));
  gtk_editable_select_region(GTK_EDITABLE(bar->entry), 0, -1);
  search(*bar);
}

void find_again(WebKitWebView* view, bool backwards) {
  FindBar* bar = find_bar_of(view);
  if (bar == nullptr) return;
  if (!gtk_widget_get_visible(bar->bar) || *gtk_entry_get_text(bar->entry) == '\0') {
    open_find_bar(view);
    return;
  }
  step(*bar, backwards);
}

}  // namespace shell
