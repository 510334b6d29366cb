#pragma once

// Icon groups (RT_GROUP_ICON): the directory of the images one icon comes in.

#include <expected>
#include <span>
#include <vector>

#include "win32/types.hpp"

namespace win32::detail {

struct IconGroupEntry {
  LONG width;
  LONG height;
  WORD bit_count;
  WORD image_id;  // the RT_ICON resource holding the image
};

// The entries of a GRPICONDIR, or ERROR_INVALID_DATA when it is not one.
std::expected<std::vector<IconGroupEntry>, DWORD> parse_icon_group(std::span<const BYTE> bytes);

// The entry to draw at width x height: one of that size with the most colours; else the smallest
// one at least as large, which scales down well; else the largest smaller one.
const IconGroupEntry& best_fitting_entry(std::span<const IconGroupEntry> entries, LONG width,
                                         LONG height);

}  // namespace win32::detail
