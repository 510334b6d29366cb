#include "shell/core/browser_arguments.hpp"

#include <algorithm>

namespace shell {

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

}  // namespace shell
