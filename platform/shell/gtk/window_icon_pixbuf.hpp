#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "shell/types/icon_image.hpp"

namespace shell {

// A pixbuf holding its own copy of `icon`'s pixels, or null when the icon is not usable.
GdkPixbuf* pixbuf_from_icon(const IconImage& icon);

}  // namespace shell
