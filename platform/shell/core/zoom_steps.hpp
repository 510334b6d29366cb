#pragma once

namespace shell {

// The zoom levels that the zoom keys and the wheel step through, from a quarter to five times.
enum class ZoomStep { in, out };
double next_zoom_level(double current, ZoomStep step);

}  // namespace shell
