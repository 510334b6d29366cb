#include "shell/gtk/bridge/bridge_installation.hpp"

#include <vector>

#include "shell/bridge/bridge_request.hpp"
#include "shell/bridge/init_script.hpp"
#include "shell/local_protocol/local_address.hpp"

namespace shell {

namespace {

constexpr const char* installation_key = "paneway-bridge-installation";

// What one view's bridge keeps between messages. Owned by the view.
struct Installation {
  Installation(const RequestHandler& handler, BridgeLabels labels,
               WebKitUserContentManager* manager)
      : handler(handler),
        labels(std::move(labels)),
        manager(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(manager))) {}
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;

  const RequestHandler& handler;
  BridgeLabels labels;
  WebKitUserContentManager* manager;  // referenced
  gulong message_signal = 0;
  // The address of the document last committed: a message comes from that document, whereas the
  // view's current address already names a page that is only being requested.
  std::string committed_url;
  // Replies the bridge must not give. WebKit answers a reply that is let go with "undefined", so
  // they are held until their document has gone.
  std::vector<WebKitScriptMessageReply*> withheld;

  void release_withheld() {
    for (auto* reply : withheld) webkit_script_message_reply_unref(reply);
    withheld.clear();
  }

  ~Installation() {
    g_signal_handler_disconnect(manager, message_signal);
    release_withheld();
    g_object_unref(manager);
  }
};

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto& installation = *static_cast<Installation*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  installation.committed_url = uri == nullptr ? "" : uri;
  installation.release_withheld();
}

// The message's text, cut after max_message_bytes + 1 UTF-16 units when it is longer. Each unit
// takes at least one byte of UTF-8, so a cut text is still over the limit, and a text of hundreds
// of megabytes is never copied whole. The value lives in the shell's own script context, apart
// from the page's.
std::string message_text(JSCValue* value) {
  JSCValue* cut = jsc_context_evaluate(
      jsc_value_get_context(value),
      "(text, limit) => text.length > limit ? text.slice(0, limit + 1) : text", -1);
  JSCValue* text_value =
      jsc_value_function_call(cut, JSC_TYPE_VALUE, value, G_TYPE_DOUBLE,
                              static_cast<double>(max_message_bytes), G_TYPE_NONE);
  gchar* text = jsc_value_to_string(text_value);
  std::string result = text == nullptr ? std::string() : std::string(text);
  g_free(text);
  g_object_unref(text_value);
  g_object_unref(cut);
  return result;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto& installation = *static_cast<Installation*>(data);
  std::optional<Answer> answer;
  if (jsc_value_is_string(value)) {
    const RequestSource source{.page_url = installation.committed_url,
                               .is_local_page = is_local_page_address(installation.committed_url),
                               .window_label = installation.labels.window,
                               .view_label = installation.labels.view};
    if (const auto request = parse_bridge_message(message_text(value), source)) {
      answer = installation.handler.handle_request(*request);
    }
  }
  if (!answer) {
    installation.withheld.push_back(webkit_script_message_reply_ref(reply));
    return TRUE;
  }
  const auto text = serialize_answer(*answer);
  JSCValue* reply_value = jsc_value_new_string(jsc_value_get_context(value), text.c_str());
  webkit_script_message_reply_return_value(reply, reply_value);
  g_object_unref(reply_value);
  return TRUE;
}

}  // namespace

void install_bridge(WebKitWebView* view, const RequestHandler& handler, const BridgeLabels& labels,
                    bool prototype_freezing) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  const auto script = build_init_script({.window_label = labels.window,
                                         .view_label = labels.view,
                                         .bridge_key = handler.bridge_key(),
                                         .prototype_freezing = prototype_freezing});
  WebKitUserScript* user_script =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);

  const std::string handler_name(bridge_message_handler_name);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, handler_name.c_str(), nullptr);

  auto* installation = new Installation(handler, labels, manager);
  const std::string signal = "script-message-with-reply-received::" + handler_name;
  installation->message_signal =
      g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), installation);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), installation);
  g_object_set_data_full(G_OBJECT(view), installation_key, installation,
                         [](gpointer data) { delete static_cast<Installation*>(data); });
}

}  // namespace shell
