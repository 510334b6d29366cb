#include "shell/assets/brotli_stream.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>
#include <new>

namespace shell {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_brotli_stream(
    std::span<const std::uint8_t> stream) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) throw std::bad_alloc();

  // Pages compress to a fraction of their size, so the stored length is only a first guess.
  std::vector<std::uint8_t> out(stream.size());
  std::size_t produced = 0;
  const std::uint8_t* next_in = stream.data();
  std::size_t available_in = stream.size();
  while (true) {
    std::uint8_t* next_out = out.data() + produced;
    std::size_t available_out = out.size() - produced;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    produced = out.size() - available_out;
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        if (available_in != 0) return std::nullopt;
        out.resize(produced);
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        out.resize(std::max<std::size_t>(out.size() * 2, 256));
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
      case BROTLI_DECODER_RESULT_ERROR:
        return std::nullopt;
    }
  }
}

}  // namespace shell
