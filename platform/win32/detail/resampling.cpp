#include "win32/detail/resampling.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace win32::detail {
namespace {

struct Contribution {
  std::size_t source;
  double weight;  // the share of the new pixel that the source pixel covers
};

// For each new pixel along one axis, the old pixels it covers.
std::vector<std::vector<Contribution>> contributions(LONG from, LONG to) {
  std::vector<std::vector<Contribution>> result(static_cast<std::size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (LONG i = 0; i < to; ++i) {
    const double begin = i * scale;
    const double end = (i + 1) * scale;
    for (auto s = static_cast<LONG>(std::floor(begin)); s < end && s < from; ++s) {
      const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      if (covered > 0)
        result[static_cast<std::size_t>(i)].push_back(
            {static_cast<std::size_t>(s), covered / scale});
    }
  }
  return result;
}

BYTE to_byte(double value) {
  return static_cast<BYTE>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

IconPicture resample(const IconPicture& picture, LONG width, LONG height) {
  if (width == picture.width && height == picture.height) return picture;
  const auto columns = contributions(picture.width, width);
  const auto rows = contributions(picture.height, height);
  const auto source_width = static_cast<std::size_t>(picture.width);
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  IconPicture result{width, height, picture.monochrome, {}, std::vector<BYTE>(count), {}};
  if (picture.monochrome) result.xor_mask.resize(count);
  if (!picture.monochrome) result.bgra.resize(count * 4);
  bool has_alpha = false;
  for (std::size_t i = 3; i < picture.bgra.size(); i += 4) has_alpha = has_alpha || picture.bgra[i];

  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < columns.size(); ++x) {
      double colour[4] = {0, 0, 0, 0};
      double and_cover = 0;
      double xor_cover = 0;
      for (const auto& row : rows[y]) {
        for (const auto& column : columns[x]) {
          const double weight = row.weight * column.weight;
          const std::size_t source = row.source * source_width + column.source;
          and_cover += weight * picture.and_mask[source];
          if (picture.monochrome) {
            xor_cover += weight * picture.xor_mask[source];
            continue;
          }
          const BYTE* pixel = &picture.bgra[source * 4];
          const double alpha = has_alpha ? pixel[3] / 255.0 : 1.0;
          for (int c = 0; c < 3; ++c) colour[c] += weight * alpha * pixel[c];
          colour[3] += weight * pixel[3];
        }
      }
      const std::size_t target = y * columns.size() + x;
      result.and_mask[target] = and_cover >= 0.5 ? 1 : 0;
      if (picture.monochrome) {
        result.xor_mask[target] = xor_cover >= 0.5 ? 1 : 0;
        continue;
      }
      const double coverage = has_alpha ? colour[3] / 255.0 : 1.0;
      BYTE* out = &result.bgra[target * 4];
      for (int c = 0; c < 3; ++c) out[c] = coverage > 0 ? to_byte(colour[c] / coverage) : 0;
      out[3] = to_byte(colour[3]);
    }
  }
  return result;
}

}  // namespace win32::detail
