#include "shell/core/engine_setup.hpp"

#include <algorithm>

namespace shell {
namespace {

std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

EngineOptions engine_options_from(std::span<const std::string_view> arguments) {
  EngineOptions options;
  for (std::string_view argument : arguments) {
    // Arguments are joined into one command line, so each may carry its separating blank.
    argument.remove_prefix(std::min(argument.find_first_not_of(' '), argument.size()));
    if (argument == "--autoplay-policy=no-user-gesture-required") {
      options.autoplay_without_gesture = true;
    }
  }
  return options;
}

bool automation_has(std::string_view switch_value, std::string_view word) {
  while (true) {
    std::size_t comma = switch_value.find(',');
    if (trim_blanks(switch_value.substr(0, comma)) == word) return true;
    if (comma == std::string_view::npos) return false;
    switch_value.remove_prefix(comma + 1);
  }
}

}  // namespace shell
