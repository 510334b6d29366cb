#pragma once

#include <expected>

#include "shell/types/error.hpp"

namespace shell {

// A window's inner size in whole logical pixels, which the toolkit scales by the display's factor.
struct LogicalSize {
  int width = 0;
  int height = 0;
};

// The largest edge a window system window may have.
inline constexpr int max_window_edge = 32767;

// Rounds `width` x `height` to whole pixels; each edge must come to 1 to `max_window_edge`.
std::expected<LogicalSize, Error> logical_size(double width, double height);

}  // namespace shell
