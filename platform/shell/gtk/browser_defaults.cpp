#include "shell/gtk/browser_defaults.hpp"

#include "shell/gtk/browser_keys.hpp"
#include "shell/gtk/link_status.hpp"
#include "shell/gtk/navigation_policy.hpp"
#include "shell/gtk/permission_prompt.hpp"

namespace shell {

void install_browser_defaults(WebKitWebView* view,
                              const std::optional<std::filesystem::path>& profile_folder) {
  ask_permissions_in_view(view, profile_folder);
  install_browser_keys(view);
  install_navigation_policy(view);
  install_link_status(view);
}

}  // namespace shell
