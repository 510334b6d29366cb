#pragma once

// The objects behind icon, bitmap and device-context handles. Handle values are never reused, so
// a released handle stays invalid.

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "win32/types.hpp"

namespace win32::detail {

// A bitmap as the calls see it: 32 bits per pixel as blue, green, red, alpha bytes, or 1 bit per
// pixel as one byte 0 or 1; rows from top to bottom in both.
struct Bitmap {
  LONG width = 0;
  LONG height = 0;
  WORD bits_per_pixel = 32;
  std::vector<BYTE> pixels;
};

struct Icon {
  std::optional<Bitmap> colour;  // none for a monochrome icon
  Bitmap mask;
};

struct DeviceContext {};

using GdiObject = std::variant<Icon, Bitmap, DeviceContext>;

UINT_PTR open_object(GdiObject object);
// A copy of the object, when `handle` is open and holds a `T`.
template <typename T>
std::optional<T> find_object(UINT_PTR handle);
// Releases `handle` when it is open and holds a `T`.
template <typename T>
bool close_object(UINT_PTR handle);
std::size_t open_object_count();

template <typename Handle>
UINT_PTR handle_value(Handle handle) {
  return reinterpret_cast<UINT_PTR>(handle);
}

template <typename Handle>
Handle as_handle(UINT_PTR value) {
  return reinterpret_cast<Handle>(value);
}

}  // namespace win32::detail
