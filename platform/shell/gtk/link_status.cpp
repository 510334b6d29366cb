#include "shell/gtk/link_status.hpp"

#include <gtk/gtk.h>

#include "shell/gtk/view_overlay.hpp"

namespace shell {
namespace {

// Longer addresses end in an ellipsis; the bubble stays small.
constexpr int bubble_width_chars = 80;

void on_mouse_target_changed(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data) {
  auto* bubble = static_cast<GtkLabel*>(data);
  const char* link = webkit_hit_test_result_context_is_link(hit)
                         ? webkit_hit_test_result_get_link_uri(hit)
                         : nullptr;
  if (link == nullptr || *link == '\0') {
    gtk_widget_hide(GTK_WIDGET(bubble));
    return;
  }
  gtk_label_set_text(bubble, link);
  gtk_widget_show(GTK_WIDGET(bubble));
}

gboolean on_leave(GtkWidget*, GdkEventCrossing*, gpointer data) {
  gtk_widget_hide(GTK_WIDGET(data));
  return FALSE;
}

}  // namespace

void install_link_status(WebKitWebView* view) {
  GtkWidget* bubble = gtk_label_new("");
  gtk_style_context_add_class(gtk_widget_get_style_context(bubble), "app-notification");
  gtk_label_set_ellipsize(GTK_LABEL(bubble), PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_max_width_chars(GTK_LABEL(bubble), bubble_width_chars);
  gtk_label_set_single_line_mode(GTK_LABEL(bubble), TRUE);
  gtk_widget_set_halign(bubble, GTK_ALIGN_START);
  gtk_widget_set_valign(bubble, GTK_ALIGN_END);
  add_over_view(view, bubble, true);
  g_signal_connect(view, "mouse-target-changed", G_CALLBACK(on_mouse_target_changed), bubble);
  g_signal_connect(view, "leave-notify-event", G_CALLBACK(on_leave), bubble);
}

}  // namespace shell
