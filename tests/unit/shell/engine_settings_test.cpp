#include <gtest/gtest.h>

#include "shell/core/engine_setup.hpp"

namespace shell {
namespace {

TEST(BrowserArguments, TheDefaultsAreTheTwoArgumentsInOrder) {
  ASSERT_EQ(default_browser_arguments.size(), 2u);
  EXPECT_EQ(default_browser_arguments[0],
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection");
  EXPECT_EQ(default_browser_arguments[1], " --autoplay-policy=no-user-gesture-required");
}

TEST(BrowserArguments, TheDefaultsLetMediaPlayWithoutAGesture) {
  EXPECT_TRUE(engine_options_from(default_browser_arguments).autoplay_without_gesture);
}

TEST(BrowserArguments, WithoutTheAutoplayArgumentAGestureIsNeeded) {
  std::array<std::string_view, 1> first_only = {default_browser_arguments[0]};
  EXPECT_FALSE(engine_options_from(first_only).autoplay_without_gesture);
  std::array<std::string_view, 1> other_policy = {"--autoplay-policy=user-gesture-required"};
  EXPECT_FALSE(engine_options_from(other_policy).autoplay_without_gesture);
}

TEST(Automation, FindsWholeWordsOnly) {
  struct Case {
    const char* value;
    bool has_mock_capture;
  };
  for (Case c : {Case{"mock-capture", true}, Case{"a,mock-capture", true},
                 Case{"mock-capture,b", true}, Case{" mock-capture , b", true}, Case{"", false},
                 Case{",", false}, Case{"mock-captures", false}, Case{"no-mock-capture", false},
                 Case{"mock capture", false}, Case{"MOCK-CAPTURE", false}}) {
    EXPECT_EQ(automation_has(c.value, mock_capture_word), c.has_mock_capture)
        << '"' << c.value << '"';
  }
}

}  // namespace
}  // namespace shell
