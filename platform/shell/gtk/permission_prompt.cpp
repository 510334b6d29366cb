#include "shell/gtk/permission_prompt.hpp"

#include <map>
#include <memory>
#include <string>

#include "shell/core/origin_key.hpp"
#include "shell/core/permission_store.hpp"
#include "shell/core/prompted_permission.hpp"
#include "shell/gtk/permission_request_description.hpp"
#include "shell/gtk/view_prompt.hpp"

namespace shell {
namespace {

// One store per profile file, shared by the views of that profile; the empty path keeps the
// answers of the views without a profile folder for the run.
std::shared_ptr<PermissionStore> store_for(const std::optional<std::filesystem::path>& folder) {
  static std::map<std::filesystem::path, std::shared_ptr<PermissionStore>> stores;
  std::filesystem::path file =
      folder ? *folder / std::string(permission_store_file_name) : std::filesystem::path();
  std::shared_ptr<PermissionStore>& store = stores[file];
  if (!store) {
    store = std::make_shared<PermissionStore>(folder ? std::optional<std::filesystem::path>(file)
                                                     : std::nullopt);
  }
  return store;
}

struct PermissionPromptData {
  std::shared_ptr<PermissionStore> store;
};

void apply(WebKitPermissionRequest* request, bool allowed) {
  if (allowed) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer data) {
  std::optional<PromptedPermission> permission =
      prompted_permission_for(describe_permission_request(request));
  if (!permission) return FALSE;
  const char* address = webkit_web_view_get_uri(view);
  std::optional<std::string> origin = origin_key(address == nullptr ? "" : address);
  if (!origin) return FALSE;  // nothing to name to the user nor to remember it by
  std::shared_ptr<PermissionStore> store = static_cast<PermissionPromptData*>(data)->store;
  if (std::optional<bool> remembered = store->answer_for(*origin, *permission)) {
    apply(request, *remembered);
    return TRUE;
  }
  g_object_ref(request);
  ask_in_view(view,
              PromptTexts{.message = permission_prompt_text(*origin, *permission),
                          .accept = "_Allow",
                          .refuse = "_Block"},
              [request, store, origin = *origin, permission = *permission](PromptAnswer answer) {
                bool allowed = answer == PromptAnswer::accepted;
                if (answer != PromptAnswer::dismissed) store->remember(origin, permission, allowed);
                apply(request, allowed);
                g_object_unref(request);
              });
  return TRUE;
}

}  // namespace

void ask_permissions_in_view(WebKitWebView* view,
                             const std::optional<std::filesystem::path>& profile_folder) {
  auto* data = new PermissionPromptData{store_for(profile_folder)};
  g_object_set_data_full(G_OBJECT(view), "paneway-permission-prompt", data,
                         [](gpointer freed) { delete static_cast<PermissionPromptData*>(freed); });
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), data);
}

}  // namespace shell
