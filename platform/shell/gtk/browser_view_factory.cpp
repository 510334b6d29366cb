#include "shell/gtk/browser_view_factory.hpp"

#include "shell/gtk/application_state.hpp"
#include "shell/gtk/cookie_storage.hpp"
#include "shell/gtk/web_process_recovery.hpp"
#include "shell/local_protocol/gtk/scheme_handler.hpp"

namespace shell {
namespace {

WebKitWebContext* new_web_context(const std::optional<std::filesystem::path>& profile_folder) {
  if (!profile_folder) return webkit_web_context_new();
  std::filesystem::path cache = *profile_folder / "cache";
  WebKitWebsiteDataManager* data =
      webkit_website_data_manager_new("base-data-directory", profile_folder->c_str(),
                                      "base-cache-directory", cache.c_str(), nullptr);
  keep_cookies_in_profile(data, *profile_folder);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  return context;
}

WebKitSettings* new_settings(bool mock_capture) {
  WebKitSettings* settings = webkit_settings_new();
  // Off by default in the engine, and then pages have no navigator.mediaDevices at all.
  webkit_settings_set_enable_media_stream(settings, TRUE);
  if (mock_capture) webkit_settings_set_enable_mock_capture_devices(settings, TRUE);
  return settings;
}

WebKitWebsitePolicies* new_policies(const EngineOptions& options) {
  return webkit_website_policies_new_with_policies("autoplay",
                                                   options.autoplay_without_gesture
                                                       ? WEBKIT_AUTOPLAY_ALLOW
                                                       : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND,
                                                   nullptr);
}

}  // namespace

WebKitWebView* create_browser_view(ApplicationState& state,
                                   const std::optional<std::filesystem::path>& profile_folder,
                                   const BridgeLabels& labels) {
  WebKitWebContext* context = new_web_context(profile_folder);
  register_local_protocol(context, *state.context.asset_table,
                          state.context.configuration.response_headers);
  WebKitSettings* settings = new_settings(state.mock_capture);
  WebKitWebsitePolicies* policies = new_policies(state.engine_options);
  WebKitUserContentManager* content = webkit_user_content_manager_new();

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "settings", settings, "website-policies", policies,
                                            "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_object_unref(policies);
  g_object_unref(settings);
  g_object_unref(context);

  install_bridge(view, state.requests, labels, state.context.configuration.prototype_freezing);
  recover_after_web_process_end(view);
  return view;
}

}  // namespace shell
