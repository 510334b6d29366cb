#include "context/default_window_icon.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace tolvane::context {

// Only Windows API names from here on, so the loader reads as it would on Windows.
using namespace win32;

namespace {

constexpr WORD application_icon_group = 32512;
constexpr int fallback_icon_edge = 32;

template <typename Handle>
bool is_valid_handle(Handle handle) {
  return handle != nullptr && handle != reinterpret_cast<Handle>(static_cast<INT_PTR>(-1));
}

WindowsError last_error() {
  return WindowsError{HRESULT_FROM_WIN32(GetLastError()), {}};
}

// An error with a text of its own, which is also handed to the system for debuggers. The texts
// are ASCII, so widening byte by byte is exact.
WindowsError originated_error(HRESULT code, std::string text) {
  const std::wstring wide(text.begin(), text.end());
  RoOriginateErrorW(code, static_cast<UINT>(wide.size()), wide.c_str());
  return WindowsError{code, std::move(text)};
}

// The pixels of an icon's colour bitmap as RGBA, with the alpha from the mask when it has none.
std::expected<std::vector<std::uint8_t>, WindowsError> rgba_of(const ICONINFO& parts, int width,
                                                               int height) {
  if (!is_valid_handle(parts.hbmColor)) {
    return std::unexpected(originated_error(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED),
                                            "monochrome icons are not supported"));
  }
  auto pixels = read_bitmap_pixels(parts.hbmColor, width, height);
  if (!pixels) return pixels;

  // Icons without an alpha channel keep their transparency in the mask.
  bool any_alpha = false;
  for (std::size_t i = 3; i < pixels->size(); i += 4) any_alpha = any_alpha || (*pixels)[i] != 0;
  if (!any_alpha) {
    const auto mask = read_bitmap_pixels(parts.hbmMask, width, height);
    if (!mask) return std::unexpected(mask.error());
    const std::size_t count = std::min(pixels->size(), mask->size()) / 4;
    for (std::size_t i = 0; i < count; ++i) {
      (*pixels)[i * 4 + 3] = (*mask)[i * 4] == 0 ? 255 : 0;
    }
  }

  for (std::size_t i = 0; i + 3 < pixels->size(); i += 4) {
    std::swap((*pixels)[i], (*pixels)[i + 2]);
  }
  return pixels;
}

// Takes the icon's bitmaps, reads them, and releases them.
std::expected<std::vector<std::uint8_t>, WindowsError> rgba_of(HICON icon, int width, int height) {
  ICONINFO parts{};
  if (!GetIconInfo(icon, &parts)) return std::unexpected(last_error());
  auto pixels = rgba_of(parts, width, height);
  if (is_valid_handle(parts.hbmColor)) DeleteObject(parts.hbmColor);
  if (is_valid_handle(parts.hbmMask)) DeleteObject(parts.hbmMask);
  return pixels;
}

std::expected<shell::IconImage, WindowsError> load_icon_image() {
  int width = GetSystemMetrics(SM_CXICON);
  int height = GetSystemMetrics(SM_CYICON);
  if (width < 1) width = fallback_icon_edge;
  if (height < 1) height = fallback_icon_edge;

  const HMODULE module = GetModuleHandleW(nullptr);
  if (module == nullptr) return std::unexpected(last_error());

  const auto icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(application_icon_group),
                                                  IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
  if (!is_valid_handle(icon)) return std::unexpected(last_error());
  auto pixels = rgba_of(icon, width, height);
  DestroyIcon(icon);
  if (!pixels) return std::unexpected(pixels.error());

  return shell::IconImage{std::move(*pixels), static_cast<std::uint32_t>(width),
                          static_cast<std::uint32_t>(height)};
}

}  // namespace

std::optional<shell::IconImage> load_default_window_icon() {
  // Without an icon the shell simply gives windows none; the error has no one to go to.
  auto image = load_icon_image();
  if (!image) return std::nullopt;
  return std::move(*image);
}

std::expected<std::vector<std::uint8_t>, WindowsError> read_bitmap_pixels(HBITMAP bitmap,
                                                                          std::int32_t width,
                                                                          std::int32_t height) {
  // The largest object the language lets a buffer be.
  constexpr auto largest_buffer =
      static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max());
  if (width < 0 || height < 0 ||
      std::uint64_t{4} * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >
          largest_buffer) {
    return std::unexpected(originated_error(E_INVALIDARG, "image size " + std::to_string(width) +
                                                              " x " + std::to_string(height) +
                                                              " overflows the buffer size type"));
  }
  std::vector<std::uint8_t> pixels(std::size_t{4} * static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  const HDC dc = CreateCompatibleDC(nullptr);
  const int copied =
      GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  // Read before DeleteDC can change it.
  const DWORD error = copied == height ? ERROR_SUCCESS : GetLastError();
  if (dc != nullptr) DeleteDC(dc);
  if (copied == height) return pixels;
  if (error != ERROR_SUCCESS) return std::unexpected(WindowsError{HRESULT_FROM_WIN32(error), {}});
  return std::unexpected(originated_error(E_FAIL, "GetDIBits copied " + std::to_string(copied) +
                                                      " of " + std::to_string(height) +
                                                      " scan lines"));
}

}  // namespace tolvane::context
