#pragma once

// SipHash-c-d, the keyed pseudorandom function of Aumasson and Bernstein ("SipHash: a fast
// short-input PRF", 2012), with its 64-bit and 128-bit output forms.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace siphash {

// The 128-bit key as two words; k0 holds key bytes 0..7 read little-endian, k1 bytes 8..15.
struct Key {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// The 128-bit output as the two words the finalization produces, in that order: `first` is the
// word taken after the first finalization rounds, `second` the word after the rounds that follow
// the 0xdd step. Written out as bytes, the output is `first` little-endian, then `second`.
struct Hash128 {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  friend bool operator==(const Hash128&, const Hash128&) = default;
};

template <unsigned CompressionRounds, unsigned FinalizationRounds>
class SipHash {
  static_assert(CompressionRounds > 0 && FinalizationRounds > 0);

 public:
  static std::uint64_t hash64(Key key, std::span<const std::uint8_t> message) noexcept {
    State state(key, 0x00);
    state.absorb(message);
    return state.finalize(0xff);
  }

  static Hash128 hash128(Key key, std::span<const std::uint8_t> message) noexcept {
    State state(key, 0xee);
    state.absorb(message);
    const std::uint64_t first = state.finalize(0xee);
    const std::uint64_t second = state.continue_finalize(0xdd);
    return {first, second};
  }

  static std::uint64_t hash64(Key key, std::string_view message) noexcept {
    return hash64(key, as_bytes(message));
  }

  static Hash128 hash128(Key key, std::string_view message) noexcept {
    return hash128(key, as_bytes(message));
  }

 private:
  static std::span<const std::uint8_t> as_bytes(std::string_view text) noexcept {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }

  class State {
   public:
    // `v1_tweak` is 0xee for the 128-bit form and 0 for the 64-bit form.
    State(Key key, std::uint64_t v1_tweak) noexcept
        : v0_(key.k0 ^ 0x736f6d6570736575ULL),
          v1_(key.k1 ^ 0x646f72616e646f6dULL ^ v1_tweak),
          v2_(key.k0 ^ 0x6c7967656e657261ULL),
          v3_(key.k1 ^ 0x7465646279746573ULL) {}

    void absorb(std::span<const std::uint8_t> message) noexcept {
      const std::size_t whole = message.size() - message.size() % 8;
      for (std::size_t i = 0; i < whole; i += 8) compress(load_le(message.data() + i, 8));
      // The last word carries the remaining bytes and, in its top byte, the length mod 256.
      std::uint64_t last = load_le(message.data() + whole, message.size() - whole);
      last |= static_cast<std::uint64_t>(message.size() & 0xff) << 56;
      compress(last);
    }

    std::uint64_t finalize(std::uint64_t v2_tweak) noexcept {
      v2_ ^= v2_tweak;
      for (unsigned i = 0; i < FinalizationRounds; ++i) round();
      return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

    std::uint64_t continue_finalize(std::uint64_t v1_tweak) noexcept {
      v1_ ^= v1_tweak;
      for (unsigned i = 0; i < FinalizationRounds; ++i) round();
      return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

   private:
    static std::uint64_t load_le(const std::uint8_t* bytes, std::size_t count) noexcept {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < count; ++i)
        word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
      return word;
    }

    void compress(std::uint64_t word) noexcept {
      v3_ ^= word;
      for (unsigned i = 0; i < CompressionRounds; ++i) round();
      v0_ ^= word;
    }

    void round() noexcept {
      v0_ += v1_;
      v1_ = std::rotl(v1_, 13);
      v1_ ^= v0_;
      v0_ = std::rotl(v0_, 32);
      v2_ += v3_;
      v3_ = std::rotl(v3_, 16);
      v3_ ^= v2_;
      v0_ += v3_;
      v3_ = std::rotl(v3_, 21);
      v3_ ^= v0_;
      v2_ += v1_;
      v1_ = std::rotl(v1_, 17);
      v1_ ^= v2_;
      v2_ = std::rotl(v2_, 32);
    }

    std::uint64_t v0_;
    std::uint64_t v1_;
    std::uint64_t v2_;
    std::uint64_t v3_;
  };
};

using SipHash13 = SipHash<1, 3>;
using SipHash24 = SipHash<2, 4>;

}  // namespace siphash
