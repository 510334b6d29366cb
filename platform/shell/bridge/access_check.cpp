#include "shell/bridge/access_check.hpp"

#include <algorithm>
#include <vector>

namespace shell {

namespace {

bool any_matches(const std::vector<std::string>& patterns, std::string_view text) {
  return std::ranges::any_of(
      patterns, [&](const std::string& pattern) { return matches_pattern(pattern, text); });
}

bool table_covers(const OrderedMap<std::vector<Grant>>& table, std::string_view command,
                  const RequestOrigin& origin) {
  const auto found = table.find(command);
  return found != table.end() && std::ranges::any_of(found->second, [&](const Grant& grant) {
           return grant_covers(grant, origin);
         });
}

}  // namespace

bool matches_pattern(std::string_view pattern, std::string_view text) {
  // Greedy wildcard matching with one backtrack point: linear in practice, never recursive.
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool grant_covers(const Grant& grant, const RequestOrigin& origin) {
  const bool target = any_matches(grant.windows, origin.window_label) ||
                      any_matches(grant.webviews, origin.view_label);
  const bool page =
      origin.is_local_page ? grant.local_pages : any_matches(grant.remote_urls, origin.page_url);
  return target && page;
}

AccessCheck check_access(const AccessAuthority& authority, std::mutex& authority_lock,
                         std::string_view command, const RequestOrigin& origin) {
  const std::lock_guard guard(authority_lock);
  const bool denied = table_covers(authority.denied_commands, command, origin);
  const bool granted = !denied && table_covers(authority.allowed_commands, command, origin);
  return {granted, authority.has_app_manifest};
}

}  // namespace shell
