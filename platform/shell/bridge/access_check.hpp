#pragma once

#include <mutex>
#include <string_view>

#include "shell/types/access_authority.hpp"

namespace shell {

// Who asks for a command.
struct RequestOrigin {
  std::string_view window_label;
  std::string_view view_label;
  std::string_view page_url;
  bool is_local_page = false;
};

struct AccessCheck {
  bool granted = false;
  bool has_app_manifest = false;
};

// Looks `command` (as sent, which is how the tables name it) up under `authority_lock`: a grant of
// the denied table that covers the origin refuses it, else one of the allowed table grants it;
// then reads has_app_manifest.
AccessCheck check_access(const AccessAuthority& authority, std::mutex& authority_lock,
                         std::string_view command, const RequestOrigin& origin);

// A grant covers an origin when its window patterns match the window label or its browser-view
// patterns match the view label, and it admits the page: a local page when `local_pages` is set,
// a remote page when one of `remote_urls` matches its address. Patterns match whole texts, "*"
// standing for any run of characters.
bool grant_covers(const Grant& grant, const RequestOrigin& origin);

bool matches_pattern(std::string_view pattern, std::string_view text);

}  // namespace shell
