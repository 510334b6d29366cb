#include "example_options.hpp"

#include <charconv>
#include <string_view>

namespace example {
namespace {

std::optional<double> parse_edge(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<shell::PermissionAnswer> parse_answer(std::string_view text) {
  if (text == "allow") return shell::PermissionAnswer::allow;
  if (text == "deny") return shell::PermissionAnswer::deny;
  if (text == "default") return shell::PermissionAnswer::default_handling;
  return std::nullopt;
}

}  // namespace

std::expected<ExampleOptions, std::string> parse_options(std::span<char* const> arguments) {
  ExampleOptions options;
  bool have_address = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (!argument.starts_with("--")) {
      if (have_address) return std::unexpected("more than one address given");
      options.address = argument;
      have_address = true;
      continue;
    }
    if (i + 1 == arguments.size()) {
      return std::unexpected("option " + std::string(argument) + " needs a value");
    }
    std::string_view value = arguments[++i];
    if (argument == "--title") {
      options.title = value;
    } else if (argument == "--size") {
      std::size_t x = value.find('x');
      auto width = parse_edge(value.substr(0, x));
      auto height = x == std::string_view::npos ? std::nullopt : parse_edge(value.substr(x + 1));
      if (!width || !height) return std::unexpected("--size wants <width>x<height>");
      options.width = *width;
      options.height = *height;
    } else if (argument == "--permission") {
      auto answer = parse_answer(value);
      if (!answer) return std::unexpected("--permission wants allow, deny or default");
      options.permission_answer = *answer;
    } else if (argument == "--identifier") {
      options.identifier = value;
    } else if (argument == "--evaluate") {
      options.script = std::string(value);
    } else if (argument == "--configured-window") {
      options.configured_windows.emplace_back(value);
    } else if (argument == "--listed-window") {
      options.listed_windows.emplace_back(value);
    } else {
      return std::unexpected("unknown option " + std::string(argument));
    }
  }
  if (!have_address) return std::unexpected("no address given");
  return options;
}

}  // namespace example
