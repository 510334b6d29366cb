#include "shell/core/top_navigation_rule.hpp"

namespace shell {

bool may_navigate_top(const NavigationFacts& facts) {
  if (!facts.has_page || facts.user_gesture || facts.reload_or_history) {
    return true;
  }
  if (!facts.top_origin) return false;
  if (facts.referrer_origin) return *facts.referrer_origin == *facts.top_origin;
  return facts.target_origin == facts.top_origin;
}

}  // namespace shell
