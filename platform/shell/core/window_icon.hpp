#pragma once

#include "shell/types/icon_image.hpp"

namespace shell {

// Whether `icon` can be handed to the toolkit as it stands: both edges at least one pixel, small
// enough for the toolkit's int row stride, and exactly width x height x 4 bytes, so that nothing
// reads past its pixels.
bool icon_is_usable(const IconImage& icon);

}  // namespace shell
