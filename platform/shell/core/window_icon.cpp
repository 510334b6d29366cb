#include "shell/core/window_icon.hpp"

#include <climits>
#include <cstdint>

namespace shell {

bool icon_is_usable(const IconImage& icon) {
  if (icon.width == 0 || icon.height == 0) return false;
  if (icon.width > INT_MAX / 4 || icon.height > INT_MAX) return false;
  std::uint64_t bytes = std::uint64_t{icon.width} * icon.height * 4;
  return bytes == icon.rgba.size();
}

}  // namespace shell
