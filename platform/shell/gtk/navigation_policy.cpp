#include "shell/gtk/navigation_policy.hpp"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "shell/core/external_scheme.hpp"
#include "shell/core/origin_key.hpp"
#include "shell/core/top_navigation_rule.hpp"
#include "shell/gtk/view_prompt.hpp"

namespace shell {
namespace {

// The engine asks about navigations of every frame alike and does not say which frame one
// navigates. So a navigation the top rule refuses is noted here by its address, and refused when
// the response for that address turns out to be the main frame's document. A redirect is judged
// as the navigation it continues: it carries that navigation's Referer and gesture.
constexpr std::size_t noted_limit = 16;

struct NavigationPolicy {
  // The origin of the page the view shows, from its last committed load.
  bool has_page = false;
  std::optional<std::string> top_origin;
  std::deque<std::string> refused;  // addresses, the newest last
};

std::optional<std::string> optional_origin(const char* address) {
  if (address == nullptr) return std::nullopt;
  return origin_key(address);
}

void open_with_desktop(WebKitWebView* view, const std::string& address) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr,
                              address.c_str(), GDK_CURRENT_TIME, &error)) {
    std::fprintf(stderr, "paneway: cannot open %s: %s\n", address.c_str(), error->message);
    g_error_free(error);
  }
}

void offer_to_desktop(WebKitWebView* view, const std::string& scheme, const std::string& address) {
  ask_in_view(view,
              PromptTexts{.message = external_scheme_prompt_text(scheme, address),
                          .accept = "_Open",
                          .refuse = "_Cancel"},
              [view, address](PromptAnswer answer) {
                if (answer == PromptAnswer::accepted) open_with_desktop(view, address);
              });
}

void note(NavigationPolicy& policy, const std::string& address, bool refused) {
  std::erase(policy.refused, address);
  if (!refused) return;
  policy.refused.push_back(address);
  if (policy.refused.size() > noted_limit) policy.refused.pop_front();
}

NavigationFacts facts_of(const NavigationPolicy& policy, WebKitNavigationAction* action,
                         const char* address) {
  WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
  SoupMessageHeaders* headers =
      webkit_uri_request_get_http_headers(webkit_navigation_action_get_request(action));
  const char* referrer =
      headers == nullptr ? nullptr : soup_message_headers_get_one(headers, "Referer");
  return NavigationFacts{
      .user_gesture = webkit_navigation_action_is_user_gesture(action) != FALSE,
      .reload_or_history =
          type == WEBKIT_NAVIGATION_TYPE_RELOAD || type == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD,
      .has_page = policy.has_page,
      .top_origin = policy.top_origin,
      .referrer_origin = optional_origin(referrer),
      .target_origin = optional_origin(address),
  };
}

// The response of the main frame's document is the first moment the engine says which frame a
// load is for, and still before the page is replaced.
gboolean decide_response(NavigationPolicy& policy, WebKitResponsePolicyDecision* decision) {
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return FALSE;
  const char* address =
      webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
  if (address == nullptr) return FALSE;
  auto refused = std::find(policy.refused.begin(), policy.refused.end(), address);
  if (refused == policy.refused.end()) return FALSE;
  policy.refused.erase(refused);
  std::fprintf(stderr,
               "paneway: a page of another origin than the top page's cannot navigate it without "
               "a user gesture: %s\n",
               address);
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  auto& policy = *static_cast<NavigationPolicy*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return decide_response(policy, WEBKIT_RESPONSE_POLICY_DECISION(decision));
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (address == nullptr) return FALSE;
  std::optional<std::string> scheme = scheme_of(address);
  if (scheme && !view_shows_scheme(*scheme)) {
    webkit_policy_decision_ignore(decision);
    offer_to_desktop(view, *scheme, address);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    note(policy, address, !may_navigate_top(facts_of(policy, action, address)));
  }
  return FALSE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto& policy = *static_cast<NavigationPolicy*>(data);
  policy.has_page = true;
  policy.top_origin = optional_origin(webkit_web_view_get_uri(view));
}

}  // namespace

void install_navigation_policy(WebKitWebView* view) {
  auto* policy = new NavigationPolicy;
  g_object_set_data_full(G_OBJECT(view), "paneway-navigation-policy", policy,
                         [](gpointer freed) { delete static_cast<NavigationPolicy*>(freed); });
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), policy);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), policy);
}

}  // namespace shell
