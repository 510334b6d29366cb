#include <gtest/gtest.h>

#include "shell/core/top_navigation_rule.hpp"

namespace shell {
namespace {

constexpr const char* app = "https://app.example";
constexpr const char* other = "https://other.example";

NavigationFacts gestureless(std::optional<std::string> referrer,
                            std::optional<std::string> target) {
  return {
      .has_page = true, .top_origin = app, .referrer_origin = referrer, .target_origin = target};
}

TEST(TopNavigationRule, AnotherOriginNeedsAUserGesture) {
  EXPECT_FALSE(may_navigate_top(gestureless(other, other)));
  EXPECT_FALSE(may_navigate_top(gestureless(other, app)));
  NavigationFacts clicked = gestureless(other, other);
  clicked.user_gesture = true;
  EXPECT_TRUE(may_navigate_top(clicked));
}

TEST(TopNavigationRule, TheTopPagesOwnOriginNavigatesAnywhere) {
  EXPECT_TRUE(may_navigate_top(gestureless(app, other)));
  EXPECT_TRUE(may_navigate_top(gestureless(app, app)));
}

TEST(TopNavigationRule, WithoutAReferrerOnlyTheTopPagesOriginIsReached) {
  EXPECT_TRUE(may_navigate_top(gestureless(std::nullopt, app)));
  EXPECT_FALSE(may_navigate_top(gestureless(std::nullopt, other)));
  EXPECT_FALSE(may_navigate_top(gestureless(std::nullopt, std::nullopt)));
}

TEST(TopNavigationRule, TheFirstPageReloadsAndHistoryGo) {
  NavigationFacts first{
      .top_origin = std::nullopt, .referrer_origin = other, .target_origin = other};
  EXPECT_TRUE(may_navigate_top(first));
  NavigationFacts history = gestureless(other, other);
  history.reload_or_history = true;
  EXPECT_TRUE(may_navigate_top(history));
}

TEST(TopNavigationRule, AnOpaqueTopPageIsLeftOnlyWithAGesture) {
  NavigationFacts facts{.has_page = true,
                        .top_origin = std::nullopt,
                        .referrer_origin = other,
                        .target_origin = other};
  EXPECT_FALSE(may_navigate_top(facts));
}

}  // namespace
}  // namespace shell
