#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace shell {

// Decodes one complete Brotli stream (RFC 7932). Absent when the decoder reports an error, when
// the stream ends early, or when bytes follow its end: each means the stored data is not what the
// encoder wrote.
std::optional<std::vector<std::uint8_t>> decode_brotli_stream(std::span<const std::uint8_t> stream);

}  // namespace shell
