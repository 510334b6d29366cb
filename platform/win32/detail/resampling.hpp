#pragma once

#include "win32/detail/icon_picture.hpp"

namespace win32::detail {

// `picture` at width x height. Each new pixel averages the old pixels under it, weighted by the
// area they cover (colours weighted by alpha when the picture has any); a mask pixel is set when
// set pixels cover at least half of it.
IconPicture resample(const IconPicture& picture, LONG width, LONG height);

}  // namespace win32::detail
