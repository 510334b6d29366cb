#include "shell/bridge/bridge_request.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// A request as the bridge script writes it, whose arguments nest `depth` arrays.
std::string nested_message(std::size_t depth) {
  return R"({"key":"k","command":"greet","args":)" + std::string(depth, '[') +
         std::string(depth, ']') + R"(,"headers":{}})";
}

const std::string too_deep = "request refused: the message nests deeper than 512 levels";

TEST(BridgeMessage, DeepMessagesAreRefusedOnceTheirKeyIsRead) {
  const struct {
    std::size_t depth;
    std::optional<std::string> refusal;
  } cases[] = {
      {max_message_depth - 1, std::nullopt},  // with the message's own object, at the limit
      {max_message_depth, too_deep},
      {1000, too_deep},
      {100'000, too_deep},
      {1'000'000, too_deep},
  };
  for (const auto& [depth, refusal] : cases) {
    const auto request = parse_bridge_message(nested_message(depth), source);
    ASSERT_TRUE(request.has_value()) << depth;
    EXPECT_EQ(request->key, "k");
    EXPECT_EQ(request->command, "greet");
    EXPECT_EQ(request->refusal, refusal) << depth;
    if (!refusal) {
      EXPECT_EQ(request->args.dump().size(), 2 * depth);
    }
  }
}

TEST(BridgeMessage, DepthBeforeTheKeyStillLeavesTheKeyToBeRead) {
  const std::size_t depth = 100'000;
  const auto message =
      R"({"args":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"key":"k"})";
  const auto request = parse_bridge_message(message, source);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->key, "k");
  EXPECT_EQ(request->refusal, too_deep);
  // Without a key there is nobody to answer.
  const auto keyless = R"({"args":)" + std::string(depth, '{') + "}";
  EXPECT_FALSE(parse_bridge_message(keyless, source).has_value());
}

TEST(BridgeMessage, LoneSurrogatesAreRefusedWithAClearText) {
  const struct {
    std::string message;
    std::string found;
  } cases[] = {
      {R"({"key":"k","command":"greet","args":{"text":"\ud800"}})", R"(\ud800 at byte 45)"},
      {R"({"key":"k","command":"greet","args":{"text":"a\uDFFFb"}})", R"(\uDFFF at byte 46)"},
      {R"({"key":"k","command":"greet","args":["\ud800\u0041"]})", R"(\ud800 at byte 38)"},
      {R"({"key":"k","command":"greet","args":["\ud800\n"]})", R"(\ud800 at byte 38)"},
      {R"({"key":"k","command":"gr\udbffeet"})", R"(\udbff at byte 24)"},
  };
  for (const auto& [message, found] : cases) {
    const auto request = parse_bridge_message(message, source);
    ASSERT_TRUE(request.has_value()) << message;
    EXPECT_EQ(request->key, "k");
    EXPECT_EQ(request->refusal, "request refused: the message holds a lone surrogate, " + found +
                                    "; its strings must be well-formed Unicode")
        << message;
  }
  // A pair is one character, and a surrogate in the key leaves nobody to answer.
  const auto pair = parse_bridge_message(R"({"key":"k","command":"\ud83d\ude00"})", source);
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(pair->command, "\xF0\x9F\x98\x80");
  EXPECT_EQ(pair->refusal, std::nullopt);
  EXPECT_FALSE(parse_bridge_message(R"({"key":"\ud800","command":"c"})", source).has_value());
}

TEST(BridgeMessage, MessagesOverTheSizeLimitAreRefusedUnread) {
  const auto message_of_size = [](std::size_t size) {
    std::string message = R"({"key":"k","command":"greet","args":{"text":")";
    const std::string end = R"("}})";
    message.append(size - message.size() - end.size(), 'x');
    return message + end;
  };
  const auto at_limit = parse_bridge_message(message_of_size(max_message_bytes), source);
  ASSERT_TRUE(at_limit.has_value());
  EXPECT_EQ(at_limit->refusal, std::nullopt);
  EXPECT_EQ(at_limit->args["text"].get_ref<const std::string&>().size(), max_message_bytes - 48);

  for (const std::size_t size : {max_message_bytes + 1, 3 * max_message_bytes}) {
    const auto over = parse_bridge_message(message_of_size(size), source);
    ASSERT_TRUE(over.has_value()) << size;
    EXPECT_EQ(over->key, "k");
    EXPECT_EQ(over->args, nlohmann::json::object());
    EXPECT_EQ(over->refusal,
              "request refused: the message is longer than the limit of 4194304 bytes");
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
