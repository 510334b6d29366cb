#include <algorithm>
#include <cstdint>

#include "win32/detail/icon_picture.hpp"
#include "win32/detail/little_endian.hpp"

namespace win32::detail {
namespace {

constexpr std::size_t header_size = sizeof(BITMAPINFOHEADER);

bool is_png(std::span<const BYTE> bytes) {
  constexpr BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof signature &&
         std::ranges::equal(bytes.first(sizeof signature), signature);
}

std::size_t stride_of(std::uint64_t width, std::uint64_t bits_per_pixel) {
  return static_cast<std::size_t>((width * bits_per_pixel + 31) / 32 * 4);
}

struct Layout {
  LONG width;
  LONG height;  // of the picture: half the header's
  WORD bits_per_pixel;
  std::size_t palette_offset;
  std::size_t palette_size;
  std::size_t colour_offset;
  std::size_t mask_offset;
};

std::expected<Layout, DWORD> layout_of(std::span<const BYTE> bytes) {
  if (bytes.size() < header_size) return std::unexpected(ERROR_INVALID_DATA);
  const std::uint32_t size = read_le<4>(bytes, 0);
  const auto width = static_cast<LONG>(read_le<4>(bytes, 4));
  const auto double_height = static_cast<LONG>(read_le<4>(bytes, 8));
  const auto planes = read_le<2>(bytes, 12);
  const auto bits = static_cast<WORD>(read_le<2>(bytes, 14));
  const std::uint32_t compression = read_le<4>(bytes, 16);
  const std::uint32_t colours_used = read_le<4>(bytes, 32);
  const bool known_depth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
  if (size < header_size || size > bytes.size() || width < 1 || width > largest_icon_edge ||
      double_height < 2 || double_height % 2 != 0 || double_height / 2 > largest_icon_edge ||
      planes != 1 || !known_depth || compression != BI_RGB) {
    return std::unexpected(ERROR_INVALID_DATA);
  }
  const std::size_t most_colours = bits <= 8 ? std::size_t{1} << bits : 0;
  if (colours_used > most_colours) return std::unexpected(ERROR_INVALID_DATA);
  Layout layout{
      width, double_height / 2, bits, size, colours_used == 0 ? most_colours : colours_used, 0, 0};
  layout.colour_offset = layout.palette_offset + layout.palette_size * 4;
  layout.mask_offset =
      layout.colour_offset + stride_of(static_cast<std::uint64_t>(width), bits) * layout.height;
  const std::size_t end = layout.mask_offset + stride_of(static_cast<std::uint64_t>(width), 1) *
                                                   static_cast<std::size_t>(layout.height);
  if (end > bytes.size()) return std::unexpected(ERROR_INVALID_DATA);
  return layout;
}

// The palette index or the packed colour of pixel `x` of a row.
std::uint32_t sample(std::span<const BYTE> row, LONG x, WORD bits) {
  const auto at = static_cast<std::size_t>(x);
  switch (bits) {
    case 1:
      return (row[at / 8] >> (7 - at % 8)) & 1u;
    case 4:
      return at % 2 == 0 ? row[at / 2] >> 4 : row[at / 2] & 0x0Fu;
    case 8:
      return row[at];
    case 24:
      return read_le<3>(row, at * 3);
    default:
      return read_le<4>(row, at * 4);
  }
}

}  // namespace

std::expected<IconPicture, DWORD> decode_icon_picture(std::span<const BYTE> bytes) {
  if (is_png(bytes)) return decode_png_picture(bytes);
  const auto layout = layout_of(bytes);
  if (!layout) return std::unexpected(layout.error());
  const auto [width, height, bits, palette_offset, palette_size, colour_offset, mask_offset] =
      *layout;
  const auto palette_colour = [&](std::uint32_t index) -> std::uint32_t {
    if (index >= palette_size) return 0;  // out of the palette: black
    return read_le<4>(bytes, palette_offset + index * 4) & 0x00FFFFFFu;
  };

  IconPicture picture{width, height, bits == 1, {}, {}, {}};
  const auto pixel_count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  picture.and_mask.resize(pixel_count);
  if (picture.monochrome) {
    picture.xor_mask.resize(pixel_count);
  } else {
    picture.bgra.resize(pixel_count * 4);
  }
  const std::size_t colour_stride = stride_of(static_cast<std::uint64_t>(width), bits);
  const std::size_t mask_stride = stride_of(static_cast<std::uint64_t>(width), 1);
  for (LONG y = 0; y < height; ++y) {
    // Stored bottom row first.
    const auto stored_row = static_cast<std::size_t>(height - 1 - y);
    const auto colours = bytes.subspan(colour_offset + stored_row * colour_stride, colour_stride);
    const auto mask = bytes.subspan(mask_offset + stored_row * mask_stride, mask_stride);
    for (LONG x = 0; x < width; ++x) {
      const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x);
      picture.and_mask[pixel] = static_cast<BYTE>(sample(mask, x, 1));
      std::uint32_t value = sample(colours, x, bits);
      if (bits <= 8) value = palette_colour(value);
      const BYTE blue = value & 0xFF, green = (value >> 8) & 0xFF, red = (value >> 16) & 0xFF;
      if (picture.monochrome) {
        picture.xor_mask[pixel] = blue + green + red >= 3 * 128 ? 1 : 0;
      } else {
        BYTE* out = &picture.bgra[pixel * 4];
        out[0] = blue;
        out[1] = green;
        out[2] = red;
        out[3] = bits == 32 ? static_cast<BYTE>(value >> 24) : 0;
      }
    }
  }
  return picture;
}

}  // namespace win32::detail
