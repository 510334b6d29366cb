#include "win32/detail/icon_group.hpp"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "win32/detail/little_endian.hpp"

namespace win32::detail {

std::expected<std::vector<IconGroupEntry>, DWORD> parse_icon_group(std::span<const BYTE> bytes) {
  constexpr std::size_t header_size = 6;
  constexpr std::size_t entry_size = 14;
  constexpr WORD icon_type = 1;
  if (bytes.size() < header_size || read_le<2>(bytes, 0) != 0 ||
      read_le<2>(bytes, 2) != icon_type) {
    return std::unexpected(ERROR_INVALID_DATA);
  }
  const std::size_t count = read_le<2>(bytes, 4);
  if (count == 0 || bytes.size() < header_size + count * entry_size) {
    return std::unexpected(ERROR_INVALID_DATA);
  }
  std::vector<IconGroupEntry> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = header_size + i * entry_size;
    // A byte holds edges up to 255; 0 stands for 256.
    const auto edge = [](std::uint32_t value) {
      return static_cast<LONG>(value == 0 ? 256 : value);
    };
    entries.push_back(IconGroupEntry{edge(bytes[at]), edge(bytes[at + 1]),
                                     static_cast<WORD>(read_le<2>(bytes, at + 6)),
                                     static_cast<WORD>(read_le<2>(bytes, at + 12))});
  }
  return entries;
}

const IconGroupEntry& best_fitting_entry(std::span<const IconGroupEntry> entries, LONG width,
                                         LONG height) {
  // Smaller keys fit better: exact size first, then not needing to grow, then the nearest size,
  // then more colours.
  const auto key = [&](const IconGroupEntry& entry) {
    const bool exact = entry.width == width && entry.height == height;
    const bool grows = entry.width < width || entry.height < height;
    const long distance =
        std::labs(long{entry.width} - width) + std::labs(long{entry.height} - height);
    return std::tuple(!exact, grows, distance, -int{entry.bit_count});
  };
  return *std::ranges::min_element(entries, {}, key);
}

}  // namespace win32::detail
