#include "shell/gtk/load_failure.hpp"

#include <webkit2/webkit2.h>

namespace shell {

bool engine_shows_error_page(const GError* error) {
  if (error == nullptr) return true;
  if (error->domain == WEBKIT_DOWNLOAD_ERROR) return false;
  return !(g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR,
                           WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
           g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD));
}

}  // namespace shell
