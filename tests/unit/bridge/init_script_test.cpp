#include "shell/bridge/init_script.hpp"

#include <gtest/gtest.h>

#include "shell/bridge/bridge_scripts.hpp"

namespace shell {
namespace {

constexpr std::string_view key = "00112233445566778899aabbccddeeff";

std::string script_for(std::string_view window, std::string_view view, bool freezing) {
  return build_init_script({.window_label = window,
                            .view_label = view,
                            .bridge_key = key,
                            .prototype_freezing = freezing});
}

TEST(InitScript, CarriesTheLabelsTheKeyAndThePattern) {
  const auto script = script_for("main", "main-view", false);
  EXPECT_NE(script.find(R"(const windowLabel = "main";)"), std::string::npos);
  EXPECT_NE(script.find(R"(const viewLabel = "main-view";)"), std::string::npos);
  EXPECT_NE(script.find(R"(const key = "00112233445566778899aabbccddeeff";)"), std::string::npos);
  EXPECT_NE(script.find(R"(window.webkit.messageHandlers["paneway"])"), std::string::npos);
  EXPECT_NE(script.find("pattern: 'brownfield'"), std::string::npos);
  EXPECT_NE(script.find("'isPaneway'"), std::string::npos);
  EXPECT_EQ(script.find("@@WINDOW_LABEL@@"), std::string::npos);
  EXPECT_EQ(script.find("@@VIEW_LABEL@@"), std::string::npos);
  EXPECT_EQ(script.find("@@BRIDGE_KEY@@"), std::string::npos);
  EXPECT_EQ(script.find("@@HANDLER_NAME@@"), std::string::npos);
}

TEST(InitScript, FreezingOffLeavesTheFreezingScriptOut) {
  const auto script = script_for("main", "main", false);
  EXPECT_EQ(script.find("Object.freeze(Object.prototype)"), std::string::npos);
  EXPECT_TRUE(script.starts_with(bridge_script_template.substr(0, 40)));
}

TEST(InitScript, FreezingOnPutsTheFreezingScriptFirst) {
  const auto frozen = script_for("main", "main", true);
  const auto plain = script_for("main", "main", false);
  EXPECT_TRUE(frozen.starts_with(prototype_freezing_script));
  EXPECT_NE(prototype_freezing_script.find("Object.freeze(Object.prototype);"), std::string::npos);
  EXPECT_EQ(frozen.substr(prototype_freezing_script.size()), plain);
}

TEST(InitScript, LabelsCannotBreakOutOfTheirStrings) {
  const struct {
    std::string_view label;
    std::string_view written;
  } cases[] = {
      {R"(a"; alert(1); ")", R"("a\"; alert(1); \"")"},
      {R"(a\)", R"("a\\")"},
      {"a\nb", R"("a\nb")"},
      {"a\u2028b", R"("a\u2028b")"},
      {"</script><script>", R"("</script><script>")"},
      {"@@BRIDGE_KEY@@", R"("@@BRIDGE_KEY@@")"},
  };
  for (const auto& [label, written] : cases) {
    const auto script = script_for(label, "view", false);
    EXPECT_NE(script.find("const windowLabel = " + std::string(written) + ";"), std::string::npos)
        << label;
    // A label naming a placeholder stays text: the key is written once, where it belongs.
    EXPECT_NE(script.find(R"(const key = "00112233445566778899aabbccddeeff";)"), std::string::npos);
  }
}

}  // namespace
}  // namespace shell
