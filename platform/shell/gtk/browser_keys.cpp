#include "shell/gtk/browser_keys.hpp"

#include <gtk/gtk.h>

#include <string>

#include "shell/core/zoom_steps.hpp"
#include "shell/gtk/find_bar.hpp"

namespace shell {
namespace {

constexpr guint modifier_mask = GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK;
// Mouse buttons 8 and 9 are the back and forward side buttons.
constexpr guint back_button = 8;
constexpr guint forward_button = 9;

void zoom(WebKitWebView* view, ZoomStep step) {
  webkit_web_view_set_zoom_level(view, next_zoom_level(webkit_web_view_get_zoom_level(view), step));
}

void print(WebKitWebView* view) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_run_dialog(operation,
                                    GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr);
  g_object_unref(operation);
}

bool run_key(WebKitWebView* view, guint keyval, guint modifiers) {
  bool control = modifiers == GDK_CONTROL_MASK;
  bool control_shift = modifiers == (GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  guint key = gdk_keyval_to_lower(keyval);
  if ((key == GDK_KEY_F5 && modifiers == 0) || (key == GDK_KEY_r && control)) {
    webkit_web_view_reload(view);
  } else if ((key == GDK_KEY_F5 && control) || (key == GDK_KEY_r && control_shift)) {
    webkit_web_view_reload_bypass_cache(view);
  } else if ((key == GDK_KEY_plus || key == GDK_KEY_equal || key == GDK_KEY_KP_Add) &&
             (control || control_shift)) {
    zoom(view, ZoomStep::in);
  } else if ((key == GDK_KEY_minus || key == GDK_KEY_KP_Subtract) && control) {
    zoom(view, ZoomStep::out);
  } else if ((key == GDK_KEY_0 || key == GDK_KEY_KP_0) && control) {
    webkit_web_view_set_zoom_level(view, 1.0);
  } else if (key == GDK_KEY_p && control) {
    print(view);
  } else if (key == GDK_KEY_f && control) {
    open_find_bar(view);
  } else if (key == GDK_KEY_F3 && (modifiers == 0 || modifiers == GDK_SHIFT_MASK)) {
    find_again(view, modifiers == GDK_SHIFT_MASK);
  } else {
    return false;
  }
  return true;
}

// Connected to run after the view's own handler, which sends a key to the page and stops it
// there; a key the page let through comes back and reaches this.
gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
  return run_key(WEBKIT_WEB_VIEW(widget), event->keyval, event->state & modifier_mask) ? TRUE
                                                                                       : FALSE;
}

gboolean on_button_press(GtkWidget* widget, GdkEventButton* event, gpointer) {
  if (event->type != GDK_BUTTON_PRESS) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(widget);
  if (event->button == back_button) {
    webkit_web_view_go_back(view);
    return TRUE;
  }
  if (event->button == forward_button) {
    webkit_web_view_go_forward(view);
    return TRUE;
  }
  return FALSE;
}

// The engine's own handling takes Alt+Left and Alt+Right for scrolling, so they never come back
// unhandled. A listener in a world of the shell's own sees them in every frame and, once the
// page's listeners have run, tells whether the page took them; pages cannot post to that world.
constexpr const char* history_world = "paneway-browser-keys";
constexpr const char* history_handler = "panewayHistoryKey";
constexpr const char* history_script = R"js(
addEventListener('keydown', (event) => {
  if (!event.altKey || event.ctrlKey || event.shiftKey || event.metaKey) return;
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
  setTimeout(() => {
    if (!event.defaultPrevented) {
      window.webkit.messageHandlers.panewayHistoryKey.postMessage(event.key);
    }
  });
});
)js";

gboolean on_history_key(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                        gpointer data) {
  auto* view = WEBKIT_WEB_VIEW(data);
  if (jsc_value_is_string(value)) {
    gchar* key = jsc_value_to_string(value);
    if (g_strcmp0(key, "ArrowLeft") == 0) webkit_web_view_go_back(view);
    if (g_strcmp0(key, "ArrowRight") == 0) webkit_web_view_go_forward(view);
    g_free(key);
  }
  JSCValue* nothing = jsc_value_new_undefined(jsc_value_get_context(value));
  webkit_script_message_reply_return_value(reply, nothing);
  g_object_unref(nothing);
  return TRUE;
}

void install_history_keys(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  WebKitUserScript* script = webkit_user_script_new_for_world(
      history_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, history_world, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, history_handler,
                                                                         history_world);
  std::string signal = std::string("script-message-with-reply-received::") + history_handler;
  g_signal_connect_object(manager, signal.c_str(), G_CALLBACK(on_history_key), view,
                          GConnectFlags(0));
}

// Smooth scrolling reports fractions of a notch; zoom steps once a whole notch has gathered.
struct WheelZoom {
  double gathered = 0;
};

gboolean on_scroll(GtkWidget* widget, GdkEventScroll* event, gpointer data) {
  if ((event->state & modifier_mask) != GDK_CONTROL_MASK) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(widget);
  auto& wheel = *static_cast<WheelZoom*>(data);
  double notches = 0;
  switch (event->direction) {
    case GDK_SCROLL_UP:
      notches = -1;
      break;
    case GDK_SCROLL_DOWN:
      notches = 1;
      break;
    case GDK_SCROLL_SMOOTH:
      wheel.gathered += event->delta_y;
      if (wheel.gathered <= -1 || wheel.gathered >= 1) {
        notches = wheel.gathered;
        wheel.gathered = 0;
      }
      break;
    default:
      return FALSE;
  }
  if (notches < 0) zoom(view, ZoomStep::in);
  if (notches > 0) zoom(view, ZoomStep::out);
  return TRUE;
}

}  // namespace

void install_browser_keys(WebKitWebView* view) {
  add_find_bar(view);
  install_history_keys(view);
  g_signal_connect_after(view, "key-press-event", G_CALLBACK(on_key_press), nullptr);
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_button_press), nullptr);
  auto* wheel = new WheelZoom;
  g_object_set_data_full(G_OBJECT(view), "paneway-wheel-zoom", wheel,
                         [](gpointer freed) { delete static_cast<WheelZoom*>(freed); });
  g_signal_connect(view, "scroll-event", G_CALLBACK(on_scroll), wheel);
}

}  // namespace shell
