#include "shell/bridge/bridge_request.hpp"

#include <gtest/gtest.h>

namespace shell {
namespace {

const RequestSource source{.page_url = "https://app.example/page",
                           .is_local_page = false,
                           .window_label = "main",
                           .view_label = "main-view"};

TEST(BridgeMessage, ReadsTheMessageAndTakesTheSourceFromTheView) {
  const auto request =
      parse_bridge_message(R"({"key":"k","command":"core:path|join","args":{"paths":["a","b"]},)"
                           R"("headers":{"Paneway-Channel-Id":"7","x-other":"1"}})",
                           source);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->key, "k");
  EXPECT_EQ(request->command, "core:path|join");
  EXPECT_EQ(request->args, nlohmann::json::parse(R"({"paths":["a","b"]})"));
  EXPECT_EQ(request->headers.size(), 2u);
  EXPECT_EQ(request->page_url, source.page_url);
  EXPECT_FALSE(request->is_local_page);
  EXPECT_EQ(request->window_label, "main");
  EXPECT_EQ(request->view_label, "main-view");
}

TEST(BridgeMessage, HeaderNamesCompareWithoutCase) {
  const auto request = parse_bridge_message(
      R"({"key":"k","command":"c","headers":{"paneway-channel-id":"7"}})", source);
  ASSERT_TRUE(request.has_value());
  const auto found = request->headers.find("Paneway-Channel-Id");
  ASSERT_NE(found, request->headers.end());
  EXPECT_EQ(found->second, "7");
}

TEST(BridgeMessage, ArgsAndHeadersMayBeLeftOut) {
  const auto request = parse_bridge_message(R"({"key":"k","command":"c"})", source);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->args, nlohmann::json::object());
  EXPECT_TRUE(request->headers.empty());
}

TEST(BridgeMessage, MalformedMessagesAreNoRequests) {
  const std::string_view messages[] = {
      "",
      "not json",
      R"({"key":"k","command":"c")",
      R"(["k","c"])",
      R"("text")",
      R"({"command":"c"})",
      R"({"key":"k"})",
      R"({"key":1,"command":"c"})",
      R"({"key":"k","command":null})",
      R"({"key":"k","command":"c","headers":[]})",
      R"({"key":"k","command":"c","headers":{"a":1}})",
      R"({"key":"k","command":"c"} trailing)",
  };
  for (const auto message : messages) {
    EXPECT_FALSE(parse_bridge_message(message, source).has_value()) << message;
  }
}

TEST(BridgeMessage, AnswersAreSerializedForTheBridgeScript) {
  EXPECT_EQ(nlohmann::json::parse(serialize_answer(Answer::resolved({{"a", 1}}))),
            nlohmann::json::parse(R"({"ok":true,"value":{"a":1}})"));
  EXPECT_EQ(nlohmann::json::parse(serialize_answer(Answer::rejected("data not found"))),
            nlohmann::json::parse(R"({"ok":false,"value":"data not found"})"));
}

TEST(BridgeMessage, TextThatIsNotUtf8IsReplacedNotDropped) {
  const auto text = serialize_answer(Answer::rejected("Command \xff not found"));
  EXPECT_EQ(nlohmann::json::parse(text)["value"], "Command \xEF\xBF\xBD not found");
}

}  // namespace
}  // namespace shell
