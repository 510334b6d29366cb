#include "brotli_compression.hpp"

#include <brotli/encode.h>

#include <string>

namespace embed_assets {

std::expected<std::vector<std::uint8_t>, Error> compress_brotli(
    std::span<const std::uint8_t> data) {
  const std::size_t bound = BrotliEncoderMaxCompressedSize(data.size());
  if (bound == 0) {
    return std::unexpected(
        Error{"input of " + std::to_string(data.size()) + " bytes is too large for Brotli"});
  }
  std::vector<std::uint8_t> stream(bound);
  std::size_t size = stream.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             data.size(), data.data(), &size, stream.data())) {
    return std::unexpected(Error{"the Brotli encoder failed"});
  }
  stream.resize(size);
  return stream;
}

}  // namespace embed_assets
