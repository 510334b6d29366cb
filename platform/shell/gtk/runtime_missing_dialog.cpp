#include "shell/gtk/runtime_missing_dialog.hpp"

#include <gtk/gtk.h>

#include <string>

namespace shell {
namespace {

constexpr const char* engine_download_page = "https://webkitgtk.org/";

gboolean open_link(GtkLabel* label, const gchar* uri, gpointer) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(label));
  gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, uri,
                         GDK_CURRENT_TIME, nullptr);
  return TRUE;
}

// The link is the one piece of markup in the secondary text; find its label to route clicks.
void connect_links(GtkWidget* widget, gpointer) {
  if (GTK_IS_LABEL(widget)) {
    g_signal_connect(widget, "activate-link", G_CALLBACK(open_link), nullptr);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_foreach(GTK_CONTAINER(widget), connect_links, nullptr);
  }
}

}  // namespace

void show_runtime_missing_dialog() {
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                             "Could not find the WebView2 Runtime.");
  gtk_window_set_title(GTK_WINDOW(dialog), "Error");
  gchar* link =
      g_markup_printf_escaped("<a href=\"%s\">%s</a>", engine_download_page, engine_download_page);
  std::string secondary = std::string("Make sure it is installed or download it from ") + link +
                          "\n\nYou may have it installed on another user account, but it is not "
                          "available for this one.";
  g_free(link);
  gtk_message_dialog_format_secondary_markup(GTK_MESSAGE_DIALOG(dialog), "%s", secondary.c_str());
  GtkWidget* message_area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  connect_links(message_area, nullptr);
  // Message dialogs of this toolkit no longer draw the icon of their type; put it beside the
  // texts, and on the window.
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(icon, GTK_ALIGN_START);
  GtkWidget* row = gtk_widget_get_parent(message_area);
  gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), icon, 0);
  gtk_widget_show(icon);
  gtk_window_set_icon_name(GTK_WINDOW(dialog), "dialog-error");
  // Return and Escape close the dialog rather than following the link.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK)) {
    gtk_widget_grab_focus(ok);
  }
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

}  // namespace shell
