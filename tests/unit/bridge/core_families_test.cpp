#include "shell/bridge/core_families.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "bridge_fixture.hpp"
#include "shell/bridge/bridge_request.hpp"
#include "shell/bridge/core_command_table.hpp"
#include "shell/bridge/shell_version.hpp"

namespace shell {
namespace {

using testing::BridgeFixture;

// Runs `command` through its handler, past the access check.
CommandResult run(const BridgeFixture& bridge, const std::string& command,
                  nlohmann::json args = nlohmann::json::object()) {
  const auto* handler = bridge.registry.find_handler(command);
  if (handler == nullptr) return std::unexpected(Error{"no handler"});
  const auto request = BridgeFixture::request(command, true, std::move(args));
  return (*handler)(CommandCall{request, command.substr(command.find('|') + 1)});
}

TEST(CoreFamilies, RegisteredInTheTablesOrderThenTheChannelWithTheTablesCommands) {
  BridgeFixture bridge;
  const auto& families = bridge.registry.families();
  ASSERT_EQ(families.size(), core_command_families.size() + 1);
  for (std::size_t i = 0; i < core_command_families.size(); ++i) {
    const auto& entry = core_command_families[i];
    EXPECT_EQ(families[i].key, entry.key);
    std::vector<std::string_view> registered;
    for (const auto& [name, handler] : families[i].commands) registered.push_back(name);
    EXPECT_EQ(registered,
              std::vector<std::string_view>(entry.commands.begin(), entry.commands.end()))
        << entry.key;
  }
  EXPECT_EQ(families.back().key, "core:channel");
  EXPECT_EQ(families.back().commands.size(), 1u);
  EXPECT_TRUE(families.back().commands.contains("fetch"));
  EXPECT_EQ(bridge.registry.find_family("core:tray"), nullptr);
}

TEST(CoreFamilies, ApplicationFamilyReportsTheContext) {
  BridgeFixture bridge;
  const struct {
    std::string command;
    std::string value;
  } cases[] = {
      {"core:app|version", "2.5.1-rc.1"},
      {"core:app|name", "example-app"},
      {"core:app|identifier", "org.example.app"},
      {"core:app|toolkit_version", std::string(shell_version)},
  };
  for (const auto& [command, value] : cases) {
    const auto result = run(bridge, command);
    ASSERT_TRUE(result.has_value()) << command << ": " << result.error().message;
    EXPECT_EQ(*result, value) << command;
  }
}

TEST(CoreFamilies, CommandsWithoutAPlatformPartSaySo) {
  BridgeFixture bridge;
  for (const auto* command :
       {"core:path|resolve", "core:path|resolve_directory", "core:event|listen",
        "core:window|set_title", "core:webview|print", "core:app|exit", "core:resources|close",
        "core:image|new", "core:menu|popup"}) {
    const auto result = run(bridge, command);
    ASSERT_FALSE(result.has_value()) << command;
    EXPECT_EQ(result.error().message,
              "Command " + std::string(command) + " is not available on this platform");
  }
}

TEST(CoreFamilies, PathFamilyWorksOnItsArguments) {
  BridgeFixture bridge;
  const struct {
    std::string command;
    nlohmann::json args;
    nlohmann::json value;
  } cases[] = {
      {"core:path|join", {{"paths", {"/a", "b/../c", "d.txt"}}}, "/a/c/d.txt"},
      {"core:path|normalize", {{"path", "a/./b/../../c"}}, "c"},
      {"core:path|basename", {{"path", "/x/report.pdf"}, {"ext", ".pdf"}}, "report"},
      {"core:path|basename", {{"path", "/x/report.pdf"}, {"ext", nullptr}}, "report.pdf"},
      {"core:path|dirname", {{"path", "/x/report.pdf"}}, "/x"},
      {"core:path|extname", {{"path", "/x/report.pdf"}}, ".pdf"},
      {"core:path|is_absolute", {{"path", "/x"}}, true},
      {"core:path|is_absolute", {{"path", "x"}}, false},
  };
  for (const auto& [command, args, value] : cases) {
    const auto result = run(bridge, command, args);
    ASSERT_TRUE(result.has_value()) << command << ": " << result.error().message;
    EXPECT_EQ(*result, value) << command << " " << args.dump();
  }
}

TEST(CoreFamilies, PathFamilyRefusesMissingOrMistypedArguments) {
  BridgeFixture bridge;
  const struct {
    std::string command;
    nlohmann::json args;
    std::string message;
  } cases[] = {
      {"core:path|normalize", nlohmann::json::object(),
       "invalid args `path` for command core:path|normalize: expected a string"},
      {"core:path|dirname",
       {{"path", 3}},
       "invalid args `path` for command core:path|dirname: expected a string"},
      {"core:path|extname", nlohmann::json::array({"a"}),
       "invalid args `path` for command core:path|extname: expected a string"},
      {"core:path|join",
       {{"paths", "a/b"}},
       "invalid args `paths` for command core:path|join: expected an array of strings"},
      {"core:path|join",
       {{"paths", {"a", 1}}},
       "invalid args `paths` for command core:path|join: expected an array of strings"},
      {"core:path|basename",
       {{"path", "a"}, {"ext", 1}},
       "invalid args `ext` for command core:path|basename: expected a string or nothing"},
  };
  for (const auto& [command, args, message] : cases) {
    const auto result = run(bridge, command, args);
    ASSERT_FALSE(result.has_value()) << command << " " << args.dump();
    EXPECT_EQ(result.error().message, message);
  }
}

TEST(CoreFamilies, RegisteringTwiceIsRefused) {
  BridgeFixture bridge;
  const auto again = register_core_families(bridge.registry, bridge.context, bridge.channels);
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().message, "command family core:path is already registered");
}

}  // namespace
}  // namespace shell
