#include <png.h>

#include <cstring>

#include "win32/detail/icon_picture.hpp"

namespace win32::detail {

std::expected<IconPicture, DWORD> decode_png_picture(std::span<const BYTE> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return std::unexpected(ERROR_INVALID_DATA);
  }
  if (image.width < 1 || image.height < 1 || image.width > largest_icon_edge ||
      image.height > largest_icon_edge) {
    png_image_free(&image);
    return std::unexpected(ERROR_INVALID_DATA);
  }
  // Eight-bit formats of the simplified API keep the alpha unpremultiplied, as icons store it.
  image.format = PNG_FORMAT_BGRA;
  IconPicture picture{
      static_cast<LONG>(image.width), static_cast<LONG>(image.height), false, {}, {}, {}};
  picture.bgra.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.bgra.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::unexpected(ERROR_INVALID_DATA);
  }
  picture.and_mask.resize(picture.bgra.size() / 4);
  for (std::size_t i = 0; i < picture.and_mask.size(); ++i) {
    picture.and_mask[i] = picture.bgra[i * 4 + 3] == 0 ? 1 : 0;
  }
  return picture;
}

}  // namespace win32::detail
