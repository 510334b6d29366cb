#include "shell/gtk/window_icon_pixbuf.hpp"

#include "shell/core/window_checks.hpp"

namespace shell {

GdkPixbuf* pixbuf_from_icon(const IconImage& icon) {
  if (!icon_is_usable(icon)) return nullptr;
  GBytes* pixels = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
  g_bytes_unref(pixels);
  return pixbuf;
}

}  // namespace shell
