#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "generator_error.hpp"

namespace embed_assets {

// One Brotli stream of `data` at the highest quality: the table is built once and read often.
std::expected<std::vector<std::uint8_t>, Error> compress_brotli(std::span<const std::uint8_t> data);

}  // namespace embed_assets
