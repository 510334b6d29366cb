#include "icon_fixtures.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>

#include "win32/resources.hpp"

namespace win32::fixtures {
namespace {

void put_le(std::vector<BYTE>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

std::size_t stride_of(LONG width, WORD bits) {
  return static_cast<std::size_t>((width * bits + 31) / 32 * 4);
}

}  // namespace

Picture picture(LONG width, LONG height, const std::function<Pixel(LONG x, LONG y)>& pixel_at) {
  Picture result{width, height, {}};
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) result.pixels.push_back(pixel_at(x, y));
  }
  return result;
}

Picture filled(LONG width, LONG height, Pixel pixel) {
  return picture(width, height, [&](LONG, LONG) { return pixel; });
}

IconImageResource bitmap_image(const Picture& picture, WORD bits_per_pixel) {
  if (bits_per_pixel != 32 && bits_per_pixel != 24 && bits_per_pixel != 1) {
    throw std::invalid_argument("fixture bitmaps have 32, 24 or 1 bits a pixel");
  }
  const LONG width = picture.width;
  const LONG height = picture.height;
  std::vector<BYTE> out;
  put_le(out, 40, 4);
  put_le(out, static_cast<std::uint32_t>(width), 4);
  put_le(out, static_cast<std::uint32_t>(height * 2), 4);
  put_le(out, 1, 2);
  put_le(out, bits_per_pixel, 2);
  for (int i = 0; i < 6; ++i) put_le(out, 0, 4);
  if (bits_per_pixel == 1) {
    put_le(out, 0x00000000, 4);  // palette: black, white
    put_le(out, 0x00FFFFFF, 4);
  }
  const auto row_start = [&] { return out.size(); };
  for (LONG y = height - 1; y >= 0; --y) {  // bottom row first
    const std::size_t start = row_start();
    for (LONG x = 0; x < width; ++x) {
      const Pixel& p = picture.at(x, y);
      if (bits_per_pixel == 1) {
        if (x % 8 == 0) out.push_back(0);
        if (p.blue + p.green + p.red >= 3 * 128) out.back() |= static_cast<BYTE>(0x80 >> (x % 8));
        continue;
      }
      out.insert(out.end(), {p.blue, p.green, p.red});
      if (bits_per_pixel == 32) out.push_back(p.alpha);
    }
    out.resize(start + stride_of(width, bits_per_pixel), 0);
  }
  for (LONG y = height - 1; y >= 0; --y) {
    const std::size_t start = row_start();
    for (LONG x = 0; x < width; ++x) {
      if (x % 8 == 0) out.push_back(0);
      if (picture.at(x, y).masked) out.back() |= static_cast<BYTE>(0x80 >> (x % 8));
    }
    out.resize(start + stride_of(width, 1), 0);
  }
  return IconImageResource{width, height, bits_per_pixel, std::move(out)};
}

IconImageResource png_image(const Picture& picture) {
  std::vector<BYTE> bgra;
  for (const Pixel& p : picture.pixels) bgra.insert(bgra.end(), {p.blue, p.green, p.red, p.alpha});
  ::png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bgra.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  std::vector<BYTE> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, bgra.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  bytes.resize(size);
  return IconImageResource{picture.width, picture.height, 32, std::move(bytes)};
}

HMODULE module_with_icon_group(std::vector<IconImageResource> images, WORD group_id) {
  std::vector<BYTE> group;
  put_le(group, 0, 2);
  put_le(group, 1, 2);
  put_le(group, static_cast<std::uint32_t>(images.size()), 2);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto& image = images[i];
    group.push_back(static_cast<BYTE>(image.width == 256 ? 0 : image.width));
    group.push_back(static_cast<BYTE>(image.height == 256 ? 0 : image.height));
    group.insert(group.end(), {0, 0});
    put_le(group, 1, 2);
    put_le(group, image.bits_per_pixel, 2);
    put_le(group, static_cast<std::uint32_t>(image.bytes.size()), 4);
    put_le(group, static_cast<std::uint32_t>(i + 1), 2);
  }
  std::vector<ResourceView> resources{{RT_GROUP_ICON, group_id, 1033, group}};
  for (std::size_t i = 0; i < images.size(); ++i) {
    resources.push_back({RT_ICON, static_cast<WORD>(i + 1), 1033, images[i].bytes});
  }
  return register_module(resources);
}

HMODULE module_with_raw_group(std::vector<BYTE> bytes, WORD group_id) {
  const ResourceView group{RT_GROUP_ICON, group_id, 1033, bytes};
  return register_module({&group, 1});
}

HMODULE module_without_resources() {
  return register_module({});
}

}  // namespace win32::fixtures
