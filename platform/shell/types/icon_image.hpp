#pragma once

#include <cstdint>
#include <vector>

namespace shell {

// A picture as RGBA bytes, rows from top to bottom, pixels left to right.
struct IconImage {
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

}  // namespace shell
