#include "shell/gtk/view_prompt.hpp"

#include <gtk/gtk.h>

#include <deque>
#include <utility>

#include "shell/gtk/view_overlay.hpp"

namespace shell {
namespace {

struct Pending {
  PromptTexts texts;
  std::function<void(PromptAnswer)> answered;
};

// The view's prompt widgets and its queue; the view owns it. A queue freed with the view
// dismisses what still waits, without touching the widgets, which are gone by then.
struct ViewPrompts {
  WebKitWebView* view = nullptr;
  GtkWidget* box = nullptr;
  GtkLabel* message = nullptr;
  GtkButton* accept = nullptr;
  GtkButton* refuse = nullptr;
  std::deque<Pending> queue;  // the front one shows

  ~ViewPrompts() {
    std::deque<Pending> left = std::move(queue);
    for (Pending& pending : left) pending.answered(PromptAnswer::dismissed);
  }
};

constexpr const char* prompts_key = "paneway-view-prompts";

void show_front(ViewPrompts& prompts) {
  if (prompts.queue.empty()) {
    gtk_widget_hide(prompts.box);
    gtk_widget_set_sensitive(GTK_WIDGET(prompts.view), TRUE);
    gtk_widget_grab_focus(GTK_WIDGET(prompts.view));
    return;
  }
  const PromptTexts& texts = prompts.queue.front().texts;
  gtk_label_set_text(prompts.message, texts.message.c_str());
  gtk_button_set_label(prompts.accept, texts.accept.c_str());
  gtk_button_set_label(prompts.refuse, texts.refuse.c_str());
  gtk_widget_set_sensitive(GTK_WIDGET(prompts.view), FALSE);
  gtk_widget_show(prompts.box);
  gtk_widget_grab_focus(GTK_WIDGET(prompts.refuse));
}

void answer_front(ViewPrompts& prompts, PromptAnswer answer) {
  if (prompts.queue.empty()) return;
  Pending front = std::move(prompts.queue.front());
  prompts.queue.pop_front();
  show_front(prompts);
  front.answered(answer);
}

void on_accept(GtkButton*, gpointer data) {
  answer_front(*static_cast<ViewPrompts*>(data), PromptAnswer::accepted);
}
void on_refuse(GtkButton*, gpointer data) {
  answer_front(*static_cast<ViewPrompts*>(data), PromptAnswer::refused);
}
void on_close(GtkButton*, gpointer data) {
  answer_front(*static_cast<ViewPrompts*>(data), PromptAnswer::dismissed);
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  answer_front(*static_cast<ViewPrompts*>(data), PromptAnswer::dismissed);
  return TRUE;
}

// What a prompt asked of the page before this one cannot stand for the new page.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) dismiss_view_prompts(view);
}

GtkButton* new_button(const char* label, GCallback clicked, ViewPrompts* prompts) {
  GtkWidget* button = gtk_button_new_with_mnemonic(label);
  g_signal_connect(button, "clicked", clicked, prompts);
  return GTK_BUTTON(button);
}

ViewPrompts& prompts_of(WebKitWebView* view) {
  if (auto* existing = static_cast<ViewPrompts*>(g_object_get_data(G_OBJECT(view), prompts_key))) {
    return *existing;
  }
  auto* prompts = new ViewPrompts;
  prompts->view = view;
  g_object_set_data_full(G_OBJECT(view), prompts_key, prompts,
                         [](gpointer freed) { delete static_cast<ViewPrompts*>(freed); });

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "app-notification");
  gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(box, GTK_ALIGN_START);
  GtkWidget* top = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  GtkWidget* message = gtk_label_new("");
  gtk_label_set_line_wrap(GTK_LABEL(message), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 60);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_pack_start(GTK_BOX(top), message, TRUE, TRUE, 0);
  GtkWidget* close = gtk_button_new_from_icon_name("window-close-symbolic", GTK_ICON_SIZE_MENU);
  gtk_button_set_relief(GTK_BUTTON(close), GTK_RELIEF_NONE);
  gtk_widget_set_valign(close, GTK_ALIGN_START);
  gtk_widget_set_tooltip_text(close, "Close");
  g_signal_connect(close, "clicked", G_CALLBACK(on_close), prompts);
  gtk_box_pack_end(GTK_BOX(top), close, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), top, FALSE, FALSE, 0);
  GtkWidget* buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_END);
  gtk_box_set_spacing(GTK_BOX(buttons), 6);
  prompts->accept = new_button("", G_CALLBACK(on_accept), prompts);
  prompts->refuse = new_button("", G_CALLBACK(on_refuse), prompts);
  gtk_container_add(GTK_CONTAINER(buttons), GTK_WIDGET(prompts->accept));
  gtk_container_add(GTK_CONTAINER(buttons), GTK_WIDGET(prompts->refuse));
  gtk_box_pack_start(GTK_BOX(box), buttons, FALSE, FALSE, 0);
  gtk_widget_show_all(box);
  g_signal_connect(box, "key-press-event", G_CALLBACK(on_key), prompts);
  prompts->box = box;
  prompts->message = GTK_LABEL(message);
  add_over_view(view, box, false);
  gtk_widget_hide(box);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  return *prompts;
}

}  // namespace

void ask_in_view(WebKitWebView* view, PromptTexts texts,
                 std::function<void(PromptAnswer)> answered) {
  ViewPrompts& prompts = prompts_of(view);
  prompts.queue.push_back(Pending{std::move(texts), std::move(answered)});
  if (prompts.queue.size() == 1) show_front(prompts);
}

void dismiss_view_prompts(WebKitWebView* view) {
  auto* prompts = static_cast<ViewPrompts*>(g_object_get_data(G_OBJECT(view), prompts_key));
  if (prompts == nullptr) return;
  while (!prompts->queue.empty()) answer_front(*prompts, PromptAnswer::dismissed);
}

}  // namespace shell
