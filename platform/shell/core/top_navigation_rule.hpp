#pragma once

#include <optional>
#include <string>

namespace shell {

// What the engine tells of a navigation, or of a redirect of one, when it asks whether to go on. It
// does not tell which frame started it nor which frame it navigates: the initiator is known only by
// the origin of the Referer it sends, which a page may withhold.
struct NavigationFacts {
  bool user_gesture = false;
  // Reloads and moves in history repeat what the user already had.
  bool reload_or_history = false;
  // The origin of the page the view shows; none before its first page, or for an opaque one.
  bool has_page = false;
  std::optional<std::string> top_origin;
  std::optional<std::string> referrer_origin;
  std::optional<std::string> target_origin;
};

// Whether the navigation may replace the top page, if it is one. A page of another origin than
// the top page's (a frame: the top page's own navigations name its origin) may navigate the top
// only with a user gesture. A navigation that names no initiator may go without a gesture only to
// the top page's own origin, so a frame that hides itself cannot lead the view away.
bool may_navigate_top(const NavigationFacts& facts);

}  // namespace shell
