#pragma once

// One image of an icon group, decoded: the planes an icon is made of, rows from the top.

#include <expected>
#include <span>
#include <vector>

#include "win32/types.hpp"

namespace win32::detail {

struct IconPicture {
  LONG width = 0;
  LONG height = 0;
  bool monochrome = false;
  std::vector<BYTE> bgra;      // 4 bytes a pixel; empty for a monochrome picture
  std::vector<BYTE> and_mask;  // a byte a pixel: 1 where the picture is transparent
  std::vector<BYTE> xor_mask;  // monochrome only: a byte a pixel, 1 for white
};

// Larger images are refused rather than decoded; icons stop at 256 pixels.
inline constexpr LONG largest_icon_edge = 4096;

// Decodes an RT_ICON resource: a PNG, or a BI_RGB bitmap of 1, 4, 8, 24 or 32 bits a pixel
// followed by its AND mask (the bitmap header counts both in its height). ERROR_INVALID_DATA
// when it is neither.
std::expected<IconPicture, DWORD> decode_icon_picture(std::span<const BYTE> bytes);

// PNG images only.
std::expected<IconPicture, DWORD> decode_png_picture(std::span<const BYTE> bytes);

}  // namespace win32::detail
