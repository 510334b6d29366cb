#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "win32/detail/controls.hpp"
#include "win32/detail/handle_table.hpp"
#include "win32/windows.hpp"

namespace win32 {
namespace {

int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Pixel `x` of row `y` of `bitmap` as a 32-bit DIB pixel.
void read_pixel(const detail::Bitmap& bitmap, LONG x, LONG y, BYTE* out) {
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                         static_cast<std::size_t>(x);
  if (bitmap.bits_per_pixel == 32) {
    std::memcpy(out, &bitmap.pixels[at * 4], 4);
    return;
  }
  const BYTE level = bitmap.pixels[at] != 0 ? 255 : 0;
  out[0] = level;
  out[1] = level;
  out[2] = level;
  out[3] = 0;
}

}  // namespace

HDC CreateCompatibleDC(HDC dc) {
  if (detail::injected_failure(testing::Call::CreateCompatibleDC)) return nullptr;
  // Without a device context the new one is compatible with the screen.
  if (dc != nullptr && !detail::find_object<detail::DeviceContext>(detail::handle_value(dc))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return detail::as_handle<HDC>(detail::open_object(detail::DeviceContext{}));
}

BOOL DeleteDC(HDC dc) {
  if (detail::close_object<detail::DeviceContext>(detail::handle_value(dc))) return 1;
  return fail(ERROR_INVALID_HANDLE);
}

BOOL DeleteObject(HGDIOBJ object) {
  // Bitmaps are the only GDI objects the stand-in makes.
  if (detail::close_object<detail::Bitmap>(detail::handle_value(object))) return 1;
  return fail(ERROR_INVALID_HANDLE);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT usage) {
  if (auto failure = detail::injected_failure(testing::Call::GetDIBits)) {
    return failure->copied_lines;
  }
  if (!detail::find_object<detail::DeviceContext>(detail::handle_value(dc))) {
    return fail(ERROR_INVALID_HANDLE);
  }
  const auto source = detail::find_object<detail::Bitmap>(detail::handle_value(bitmap));
  if (!source) return fail(ERROR_INVALID_HANDLE);
  if (info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
      usage != DIB_RGB_COLORS) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  const BITMAPINFOHEADER& header = info->bmiHeader;
  // Filling in the header from the bitmap (no buffer) and other formats are not modelled.
  if (bits == nullptr || header.biBitCount != 32 || header.biCompression != BI_RGB ||
      header.biPlanes != 1) {
    return fail(ERROR_NOT_SUPPORTED);
  }
  if (header.biWidth < 1 || header.biHeight == 0) return fail(ERROR_INVALID_PARAMETER);

  // Scan lines count from the top of a top-down DIB and from the bottom of a bottom-up one; both
  // line up with the bitmap at that edge.
  const bool top_down = header.biHeight < 0;
  const LONG dib_height = std::abs(header.biHeight);
  const LONG columns = std::min(header.biWidth, source->width);
  const std::size_t stride = static_cast<std::size_t>(header.biWidth) * 4;
  auto* out = static_cast<BYTE*>(bits);
  int copied = 0;
  for (UINT line = start; line - start < lines; ++line) {
    if (line >= static_cast<UINT>(dib_height) || line >= static_cast<UINT>(source->height)) break;
    const LONG row =
        top_down ? static_cast<LONG>(line) : source->height - 1 - static_cast<LONG>(line);
    BYTE* target = out + static_cast<std::size_t>(line - start) * stride;
    for (LONG x = 0; x < columns; ++x) read_pixel(*source, x, row, target + x * 4);
    ++copied;
  }
  return copied;
}

}  // namespace win32
