#include "shell/gtk/view_overlay.hpp"

namespace shell {

GtkOverlay* view_overlay(WebKitWebView* view) {
  GtkWidget* widget = GTK_WIDGET(view);
  GtkWidget* parent = gtk_widget_get_parent(widget);
  if (GTK_IS_OVERLAY(parent)) return GTK_OVERLAY(parent);
  GtkWidget* overlay = gtk_overlay_new();
  g_object_ref(widget);
  if (parent != nullptr) gtk_container_remove(GTK_CONTAINER(parent), widget);
  gtk_container_add(GTK_CONTAINER(overlay), widget);
  g_object_unref(widget);
  if (parent != nullptr) gtk_container_add(GTK_CONTAINER(parent), overlay);
  gtk_widget_show(overlay);
  return GTK_OVERLAY(overlay);
}

void add_over_view(WebKitWebView* view, GtkWidget* child, bool pass_through) {
  GtkOverlay* overlay = view_overlay(view);
  gtk_widget_set_no_show_all(child, TRUE);
  gtk_overlay_add_overlay(overlay, child);
  gtk_overlay_set_overlay_pass_through(overlay, child, pass_through ? TRUE : FALSE);
}

}  // namespace shell
