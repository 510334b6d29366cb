#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace win32::detail {

// Reads an unsigned little-endian number of N bytes at `offset`; the caller checks the bounds.
template <std::size_t N>
std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < N; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return value;
}

}  // namespace win32::detail
