#pragma once

// Reading the committed icon files in tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace tolvane::test {

inline std::vector<std::uint8_t> read_icon_file(const std::string& name) {
  const std::string path = std::string(ICONS_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t le(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
  return value;
}

inline std::uint32_t be32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// One image of an .ico file: its directory entry and its bytes.
struct IcoImage {
  std::span<const std::uint8_t> entry;  // 16 bytes
  std::span<const std::uint8_t> bytes;
};

inline std::vector<IcoImage> ico_images(std::span<const std::uint8_t> file) {
  std::vector<IcoImage> images;
  const std::size_t count = le(file, 4, 2);
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = file.subspan(6 + 16 * i, 16);
    images.push_back({entry, file.subspan(le(entry, 12, 4), le(entry, 8, 4))});
  }
  return images;
}

// Top-down RGBA pixels of a 32-bit icon bitmap (stored bottom-up as BGRA).
inline std::vector<std::uint8_t> rgba_of_icon_bitmap(std::span<const std::uint8_t> dib) {
  const auto width = static_cast<std::size_t>(le(dib, 4, 4));
  const std::size_t height = le(dib, 8, 4) / 2;
  std::vector<std::uint8_t> rgba;
  for (std::size_t y = 0; y < height; ++y) {
    const auto row = dib.subspan(40 + (height - 1 - y) * width * 4, width * 4);
    for (std::size_t x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]});
    }
  }
  return rgba;
}

inline bool is_png(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() > 33 && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

struct PngHeader {
  std::uint32_t width;
  std::uint32_t height;
  int bit_depth;
  int colour_type;  // 6: RGBA
};

inline PngHeader png_header(std::span<const std::uint8_t> png) {
  // The IHDR chunk always comes first, right after the signature.
  return {be32(png, 16), be32(png, 20), png[24], png[25]};
}

}  // namespace tolvane::test
