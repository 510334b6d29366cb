#include "shell/core/zoom_steps.hpp"

#include <array>

namespace shell {
namespace {

constexpr std::array<double, 17> levels{0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                        1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
// A level set by other means (or rounded by the engine) counts as on a step when this close.
constexpr double tolerance = 0.005;

}  // namespace

double next_zoom_level(double current, ZoomStep step) {
  if (step == ZoomStep::in) {
    for (double level : levels) {
      if (level > current + tolerance) return level;
    }
    return levels.back();
  }
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    if (*level < current - tolerance) return *level;
  }
  return levels.front();
}

}  // namespace shell
