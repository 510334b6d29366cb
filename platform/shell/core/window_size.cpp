#include "shell/core/window_size.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace shell {
namespace {

bool fits(double edge) {
  return std::isfinite(edge) && edge >= 0.5 && edge < max_window_edge + 0.5;
}

std::string shortest_text(double value) {
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

}  // namespace

std::expected<LogicalSize, Error> logical_size(double width, double height) {
  if (!fits(width) || !fits(height)) {
    return std::unexpected(Error{"invalid inner size " + shortest_text(width) + " x " +
                                 shortest_text(height) + ": each edge must be 1 to " +
                                 std::to_string(max_window_edge) + " logical pixels"});
  }
  return LogicalSize{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

}  // namespace shell
