#include <gtest/gtest.h>

#include "shell/core/registry.hpp"
#include "shell/core/window_checks.hpp"

namespace shell {
namespace {

TEST(Label, AcceptsEveryAllowedCharacter) {
  for (const char* label : {"main", "MAIN", "0", "a-b", "a/b", "a:b", "a_b",
                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-/:_"}) {
    EXPECT_TRUE(check_label(label)) << label;
  }
}

TEST(Label, RefusesOtherCharactersNamingTheLabel) {
  for (const char* label :
       {"main window", "main.1", "a\\b", "ü", "a\"b", "tab\t", "new\nline", "a?b", "a#b", "%41"}) {
    auto checked = check_label(label);
    ASSERT_FALSE(checked) << label;
    EXPECT_EQ(checked.error().message,
              "invalid label \"" + std::string(label) +
                  "\": labels may only contain a-z, A-Z, 0-9, -, /, : and _");
  }
}

TEST(Label, RefusesTheEmptyLabel) {
  auto checked = check_label("");
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error().message, "invalid label: a label must not be empty");
}

TEST(Label, RefusesAnEmbeddedNulByte) {
  EXPECT_FALSE(check_label(std::string_view("ma\0in", 5)));
}

using TestRegistry = Registry<int, int>;

TestRegistry::View view_in(const char* window_label, int native) {
  TestRegistry::View view;
  view.native = native;
  view.hooks.window_label = window_label;
  return view;
}

TEST(LabelUniqueness, WindowsAndViewsShareOneNamespace) {
  TestRegistry registry;
  registry.add_window("left", 1);
  registry.add_view("right", view_in("left", 2));
  EXPECT_TRUE(registry.label_in_use("left"));
  EXPECT_TRUE(registry.label_in_use("right"));
  EXPECT_FALSE(registry.label_in_use("Left"));
  EXPECT_EQ(label_in_use_error("left").message,
            "a window or browser view labelled \"left\" already exists");
}

TEST(LabelUniqueness, ClosingAWindowFreesItsLabelAndThoseOfItsViews) {
  TestRegistry registry;
  registry.add_window("main", 1);
  registry.add_view("main", view_in("main", 1));
  registry.add_window("other", 2);
  registry.add_view("other", view_in("other", 2));

  registry.remove_window("main");

  EXPECT_FALSE(registry.label_in_use("main"));
  EXPECT_EQ(registry.find_view("main"), nullptr);
  ASSERT_NE(registry.find_view("other"), nullptr);
  EXPECT_EQ(registry.window_count(), 1u);
}

}  // namespace
}  // namespace shell
