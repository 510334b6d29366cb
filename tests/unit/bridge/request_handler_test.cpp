#include "shell/bridge/request_handler.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge_fixture.hpp"

namespace shell {
namespace {

using testing::BridgeFixture;

Answer not_allowed(std::string_view command) {
  return Answer::rejected("Command " + std::string(command) + " not allowed by ACL");
}

TEST(RequestHandler, EveryCoreCommandIsRefusedFromLocalAndRemotePages) {
  BridgeFixture bridge;
  auto commands = testing::table_commands();
  ASSERT_NE(std::ranges::find(commands, "core:app|toolkit_version"), commands.end());
  // A family that is catalogued but has no handlers in the shell.
  commands.insert(commands.end(), {"core:tray|set_title", "core:tray|new"});
  for (const auto& command : commands) {
    for (const bool local : {true, false}) {
      EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request(command, local)),
                not_allowed(command))
          << command << (local ? " (local page)" : " (remote page)");
    }
  }
}

TEST(RequestHandler, InventedCommandsGetTheTextOfTheirKind) {
  BridgeFixture bridge;
  const struct {
    std::string command;
    bool local;
    Answer answer;
  } cases[] = {
      {"core:window|frobnicate", true, not_allowed("core:window|frobnicate")},
      {"core:nothing|x", true, not_allowed("core:nothing|x")},
      {"plugin:other|run", true, not_allowed("plugin:other|run")},
      {"|", true, not_allowed("|")},
      {"core:channel|other", false, not_allowed("core:channel|other")},
      {"Core:Channel|Fetch", true, not_allowed("Core:Channel|Fetch")},
      {"core:channel|fetch ", true, not_allowed("core:channel|fetch ")},
      {"greet", true, Answer::rejected("Command greet not found")},
      {"core:app", true, Answer::rejected("Command core:app not found")},
      {"", true, Answer::rejected("Command  not found")},
      {"greet", false, not_allowed("greet")},
      {"", false, not_allowed("")},
      {"set_title", false, not_allowed("set_title")},
  };
  for (const auto& [command, local, answer] : cases) {
    EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request(command, local)), answer)
        << command << (local ? " (local page)" : " (remote page)");
  }
}

TEST(RequestHandler, ChannelFetchIsExemptAndReportsWhatIsMissing) {
  BridgeFixture bridge;
  bridge.channels.queue("7", {{"chunk", 1}});
  const struct {
    RequestHeaders headers;
    Answer answer;
  } cases[] = {
      {{}, Answer::rejected("missing channel id header")},
      {{{"Paneway-Channel", "7"}}, Answer::rejected("missing channel id header")},
      {{{"Paneway-Channel-Id", "8"}}, Answer::rejected("data not found")},
      {{{"Paneway-Channel-Id", ""}}, Answer::rejected("data not found")},
      {{{"paneway-channel-id", "7"}}, Answer::resolved({{"chunk", 1}})},
      // The data went to the first fetch.
      {{{"PANEWAY-CHANNEL-ID", "7"}}, Answer::rejected("data not found")},
  };
  for (const bool local : {false, true}) {
    if (local) bridge.channels.queue("7", {{"chunk", 1}});
    for (const auto& [headers, answer] : cases) {
      auto request = BridgeFixture::request("core:channel|fetch", local);
      request.headers = headers;
      EXPECT_EQ(bridge.handler.handle_request(request), answer)
          << ::testing::PrintToString(headers) << (local ? " (local page)" : " (remote page)");
    }
  }
}

TEST(RequestHandler, AWrongKeyGetsNoAnswer) {
  BridgeFixture bridge;
  const std::string right(testing::test_key);
  std::string upper = right;
  std::ranges::transform(upper, upper.begin(),
                         [](char c) { return static_cast<char>(std::toupper(c)); });
  const std::string keys[] = {
      "", "wrong", upper, right + "0", right.substr(0, 31), right.substr(0, 31) + "0"};
  for (const auto& key : keys) {
    for (const auto* command : {"core:channel|fetch", "core:app|version", "greet"}) {
      auto request = BridgeFixture::request(command, true);
      request.key = key;
      EXPECT_EQ(bridge.handler.handle_request(request), std::nullopt) << key << " " << command;
    }
  }
  EXPECT_NE(bridge.handler.handle_request(BridgeFixture::request("greet", true)), std::nullopt);
}

TEST(RequestHandler, ARefusalIsGivenOnlyForTheRightKey) {
  BridgeFixture bridge;
  auto request = BridgeFixture::request("core:channel|fetch", true);
  request.refusal = "request refused: too deep";
  EXPECT_EQ(bridge.handler.handle_request(request), Answer::rejected("request refused: too deep"));
  request.key = "0";
  EXPECT_EQ(bridge.handler.handle_request(request), std::nullopt);
}

Grant main_window_grant(std::vector<std::string> remote_urls) {
  return Grant{.windows = {"main"},
               .webviews = {},
               .local_pages = true,
               .remote_urls = std::move(remote_urls),
               .capability = "test"};
}

TEST(RequestHandler, AGrantedCommandRunsItsHandler) {
  BridgeFixture bridge;
  for (const auto* command :
       {"core:app|version", "core:window|set_title", "core:window|frobnicate", "core:tray|new"}) {
    bridge.authority.allowed_commands[command] = {main_window_grant({"https://app.example/*"})};
  }
  const struct {
    std::string command;
    bool local;
    Answer answer;
  } cases[] = {
      {"core:app|version", true, Answer::resolved("2.5.1-rc.1")},
      {"core:app|version", false, Answer::resolved("2.5.1-rc.1")},
      {"core:window|set_title", true,
       Answer::rejected("Command core:window|set_title is not available on this platform")},
      {"core:window|frobnicate", true,
       Answer::rejected("Command core:window|frobnicate not found")},
      {"core:tray|new", true, Answer::rejected("Command core:tray|new not found")},
      {"core:app|name", true, not_allowed("core:app|name")},
  };
  for (const auto& [command, local, answer] : cases) {
    EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request(command, local)), answer)
        << command;
  }

  auto elsewhere = BridgeFixture::request("core:app|version", false);
  elsewhere.page_url = "https://elsewhere.example/";
  EXPECT_EQ(bridge.handler.handle_request(elsewhere), not_allowed("core:app|version"));
  auto other_window = BridgeFixture::request("core:app|version", true);
  other_window.window_label = other_window.view_label = "other";
  EXPECT_EQ(bridge.handler.handle_request(other_window), not_allowed("core:app|version"));

  bridge.authority.denied_commands["core:app|version"] = {main_window_grant({"*"})};
  EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request("core:app|version", true)),
            not_allowed("core:app|version"));
}

TEST(RequestHandler, ApplicationCommandsRunForLocalPagesUnlessAManifestMustGrantThem) {
  BridgeFixture bridge;
  ASSERT_TRUE(bridge.registry.add_application_command(
      "greet", [](const CommandCall& call) -> CommandResult {
        return "hello from " + call.request.window_label;
      }));
  EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request("greet", true)),
            Answer::resolved("hello from main"));
  EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request("greet", false)),
            not_allowed("greet"));

  bridge.authority.has_app_manifest = true;
  EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request("greet", true)),
            not_allowed("greet"));
  bridge.authority.allowed_commands["greet"] = {main_window_grant({})};
  EXPECT_EQ(bridge.handler.handle_request(BridgeFixture::request("greet", true)),
            Answer::resolved("hello from main"));
}

}  // namespace
}  // namespace shell
