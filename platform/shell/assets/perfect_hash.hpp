#pragma once

// The hashing behind PerfectHashMap ("hash, displace and compress"): every text hashes to a
// bucket g and two values f1, f2; each bucket owns one displacement pair (d1, d2) that moves its
// texts to distinct slots. The table generator and the lookup both go through these functions,
// so a table the generator writes is always read back the way it was built.

#include <cstdint>
#include <string_view>

#include "siphash/siphash.hpp"

namespace shell {

struct Displacement {
  std::uint32_t d1 = 0;
  std::uint32_t d2 = 0;
  friend bool operator==(const Displacement&, const Displacement&) = default;
};

struct PerfectHashes {
  std::uint32_t g = 0;
  std::uint32_t f1 = 0;
  std::uint32_t f2 = 0;
};

// SipHash-1-3 with 128-bit output over the text's bytes, keyed (0, key). The first output word
// gives g (its upper 32 bits) and f1 (its lower 32 bits), the second word gives f2 (its lower
// 32 bits); "first" is the word whose little-endian bytes open the 16-byte output.
inline PerfectHashes perfect_hashes(std::string_view text, std::uint64_t key) noexcept {
  const siphash::Hash128 h = siphash::SipHash13::hash128({0, key}, text);
  return {static_cast<std::uint32_t>(h.first >> 32), static_cast<std::uint32_t>(h.first),
          static_cast<std::uint32_t>(h.second)};
}

inline std::uint32_t bucket_of(const PerfectHashes& hashes, std::uint32_t bucket_count) noexcept {
  return hashes.g % bucket_count;
}

// (d2 + f1 * d1 + f2) with wrap-around at 2^32, then reduced to a slot.
inline std::uint32_t slot_of(const PerfectHashes& hashes, Displacement displacement,
                             std::uint32_t slot_count) noexcept {
  const std::uint32_t mixed = displacement.d2 + hashes.f1 * displacement.d1 + hashes.f2;
  return mixed % slot_count;
}

}  // namespace shell
