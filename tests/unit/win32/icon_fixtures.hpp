#pragma once

// Icon groups built in memory for tests, registered as modules of their own.

#include <functional>
#include <initializer_list>
#include <vector>

#include "win32/types.hpp"

namespace win32::fixtures {

struct Pixel {
  BYTE blue = 0;
  BYTE green = 0;
  BYTE red = 0;
  BYTE alpha = 0;
  bool masked = false;  // the AND-mask bit: transparent for renderers without alpha
};

// Pixels rows from the top.
struct Picture {
  LONG width;
  LONG height;
  std::vector<Pixel> pixels;
  const Pixel& at(LONG x, LONG y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture picture(LONG width, LONG height, const std::function<Pixel(LONG x, LONG y)>& pixel_at);
Picture filled(LONG width, LONG height, Pixel pixel);

// One RT_ICON resource with the directory fields that describe it.
struct IconImageResource {
  LONG width;
  LONG height;
  WORD bits_per_pixel;
  std::vector<BYTE> bytes;
};

// A bitmap image of 32, 24 or 1 bits a pixel with its AND mask; a 1-bit image stores white
// where a pixel's colour is lighter than mid grey.
IconImageResource bitmap_image(const Picture& picture, WORD bits_per_pixel);
// An 8-bit RGBA PNG of the picture's colours and alpha.
IconImageResource png_image(const Picture& picture);

// A module whose icon group `group_id` lists `images` in order, as RT_ICON 1, 2, ...
HMODULE module_with_icon_group(std::vector<IconImageResource> images, WORD group_id = 32512);
// A module holding `bytes` as icon group `group_id` and nothing else.
HMODULE module_with_raw_group(std::vector<BYTE> bytes, WORD group_id = 32512);
HMODULE module_without_resources();

}  // namespace win32::fixtures
