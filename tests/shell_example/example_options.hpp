#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/types/hooks.hpp"

namespace example {

// What the command line asks of the example.
struct ExampleOptions {
  std::string address;
  std::string title = "Paneway example";
  double width = 800.0;
  double height = 600.0;
  shell::PermissionAnswer permission_answer = shell::PermissionAnswer::default_handling;
  std::string identifier = "org.paneway.example";
  // Evaluated in the page after every finished load, when given.
  std::optional<std::string> script;
  // Titles of windows the configuration lists on the example's local page, created by the
  // shell itself when the loop is ready, and of windows it lists without creating them.
  std::vector<std::string> configured_windows;
  std::vector<std::string> listed_windows;
};

inline constexpr const char* usage =
    "usage: shell_example <address> [--title <text>] [--size <width>x<height>]\n"
    "                     [--permission allow|deny|default] [--identifier <id>]\n"
    "                     [--evaluate <script>] [--configured-window <title>]...\n"
    "                     [--listed-window <title>]...\n";

std::expected<ExampleOptions, std::string> parse_options(std::span<char* const> arguments);

}  // namespace example
