#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

namespace shell {

// Keeps the cookies of `data` in an SQLite file in `profile_folder`, so that they live as long as
// the profile; the engine keeps them in memory alone otherwise. The engine's network process
// writes each change as it comes and keeps cookies without an expiry out of the file.
void keep_cookies_in_profile(WebKitWebsiteDataManager* data,
                             const std::filesystem::path& profile_folder);

}  // namespace shell
