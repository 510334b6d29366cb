#include "shell/gtk/cookie_storage.hpp"

namespace shell {
namespace {

constexpr const char* cookie_file_name = "cookies.sqlite";

}  // namespace

void keep_cookies_in_profile(WebKitWebsiteDataManager* data,
                             const std::filesystem::path& profile_folder) {
  std::filesystem::path file = profile_folder / cookie_file_name;
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data),
                                               file.c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

}  // namespace shell
