// The committed icon files have the layout the resource compiler, the loader and the bundles
// expect.

#include <gtest/gtest.h>

#include <cstring>

#include "icon_file.hpp"

namespace tolvane::test {
namespace {

TEST(IconFile, HoldsSixImagesOf32BitsTheLargestAsPng) {
  const auto file = read_icon_file("icon.ico");
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(le(file, 0, 2), 0u);
  EXPECT_EQ(le(file, 2, 2), 1u);  // an icon, not a cursor
  const auto images = ico_images(file);
  ASSERT_EQ(images.size(), 6u);

  const std::uint32_t sizes[] = {256, 128, 64, 48, 32, 16};
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::uint32_t size = sizes[i];
    SCOPED_TRACE(size);
    const auto& [entry, bytes] = images[i];
    EXPECT_EQ(entry[0], size % 256);  // 0 stands for 256
    EXPECT_EQ(entry[1], size % 256);
    EXPECT_EQ(le(entry, 4, 2), 1u);   // planes
    EXPECT_EQ(le(entry, 6, 2), 32u);  // bits per pixel
    if (size == 256) {
      ASSERT_TRUE(is_png(bytes));
      const auto header = png_header(bytes);
      EXPECT_EQ(header.width, 256u);
      EXPECT_EQ(header.height, 256u);
      EXPECT_EQ(header.bit_depth, 8);
      EXPECT_EQ(header.colour_type, 6);
      continue;
    }
    ASSERT_FALSE(is_png(bytes));
    EXPECT_EQ(le(bytes, 0, 4), 40u);
    EXPECT_EQ(le(bytes, 4, 4), size);
    EXPECT_EQ(le(bytes, 8, 4), size * 2);  // colour and mask
    EXPECT_EQ(le(bytes, 12, 2), 1u);
    EXPECT_EQ(le(bytes, 14, 2), 32u);
    EXPECT_EQ(le(bytes, 16, 4), 0u);  // BI_RGB
    const std::uint32_t mask_stride = (size + 31) / 32 * 4;
    ASSERT_EQ(bytes.size(), 40 + size * size * 4 + mask_stride * size) << "1-bit mask after colour";

    // The mask shows the same shape as the alpha channel, for renderers that use only the mask.
    const auto colour = bytes.subspan(40, size * size * 4);
    const auto mask = bytes.subspan(40 + size * size * 4);
    int transparent = 0, opaque = 0;
    for (std::uint32_t row = 0; row < size; ++row) {
      for (std::uint32_t x = 0; x < size; ++x) {
        const std::uint8_t alpha = colour[(row * size + x) * 4 + 3];
        const bool masked = (mask[row * mask_stride + x / 8] >> (7 - x % 8)) & 1;
        if (alpha == 0) {
          EXPECT_TRUE(masked) << x << "," << row;
          ++transparent;
        }
        if (alpha == 255) {
          EXPECT_FALSE(masked) << x << "," << row;
          ++opaque;
        }
      }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
  }
}

TEST(IconFile, BundleImagesHaveTheirNamedSizes) {
  const struct {
    const char* name;
    std::uint32_t edge;
  } files[] = {{"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256}};
  for (const auto& [name, edge] : files) {
    SCOPED_TRACE(name);
    const auto png = read_icon_file(name);
    ASSERT_TRUE(is_png(png));
    const auto header = png_header(png);
    EXPECT_EQ(header.width, edge);
    EXPECT_EQ(header.height, edge);
    EXPECT_EQ(header.bit_depth, 8);
    EXPECT_EQ(header.colour_type, 6);
  }
}

TEST(IconFile, TheIcnsFileHoldsPngsOf128And256Pixels) {
  const auto file = read_icon_file("icon.icns");
  ASSERT_GE(file.size(), 8u);
  EXPECT_EQ(std::memcmp(file.data(), "icns", 4), 0);
  EXPECT_EQ(be32(file, 4), file.size());
  std::vector<std::pair<std::string, std::uint32_t>> elements;
  for (std::size_t at = 8; at < file.size();) {
    ASSERT_LE(at + 8, file.size());
    const std::uint32_t length = be32(file, at + 4);
    ASSERT_GE(length, 8u);
    ASSERT_LE(at + length, file.size());
    const auto data = std::span(file).subspan(at + 8, length - 8);
    ASSERT_TRUE(is_png(data));
    elements.emplace_back(std::string(file.begin() + at, file.begin() + at + 4),
                          png_header(data).width);
    at += length;
  }
  EXPECT_EQ(elements,
            (std::vector<std::pair<std::string, std::uint32_t>>{{"ic07", 128}, {"ic08", 256}}));
}

}  // namespace
}  // namespace tolvane::test
