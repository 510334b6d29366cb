#pragma once

// The program's application icon as the shell's default window icon.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "shell/types/icon_image.hpp"
#include "win32/windows.hpp"

namespace tolvane::context {

using win32::HBITMAP;
using win32::HRESULT;

// A failed Windows call: its HRESULT and, where the failure has words of its own, a text.
struct WindowsError {
  HRESULT code;
  std::string text;
};

// Icon group 32512 of the program's resources at the system's large-icon size, as RGBA pixels;
// none when any step fails. Releases every handle it opens.
std::optional<shell::IconImage> load_default_window_icon();

// The pixels of `bitmap` at width x height: 4 bytes a pixel (blue, green, red, alpha), rows
// from the top.
std::expected<std::vector<std::uint8_t>, WindowsError> read_bitmap_pixels(HBITMAP bitmap,
                                                                          std::int32_t width,
                                                                          std::int32_t height);

}  // namespace tolvane::context
