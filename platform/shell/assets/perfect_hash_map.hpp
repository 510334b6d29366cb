#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "shell/assets/perfect_hash.hpp"

namespace shell {

template <typename Value>
struct MapEntry {
  std::string_view key;
  Value value;
};

// A constant map from text to Value whose layout a build-time generator chose: the entry for a
// text sits at the slot its hashes and its bucket's displacement select, so a lookup is one hash
// and one comparison.
template <typename Value>
struct PerfectHashMap {
  std::uint64_t key = 0;
  std::span<const Displacement> displacements;
  std::span<const MapEntry<Value>> entries;

  // The entry stored under `text`, or null.
  const MapEntry<Value>* find(std::string_view text) const noexcept {
    if (displacements.empty() || entries.empty()) return nullptr;
    const PerfectHashes hashes = perfect_hashes(text, key);
    const auto bucket = bucket_of(hashes, static_cast<std::uint32_t>(displacements.size()));
    const auto slot =
        slot_of(hashes, displacements[bucket], static_cast<std::uint32_t>(entries.size()));
    const MapEntry<Value>& entry = entries[slot];
    return entry.key == text ? &entry : nullptr;
  }
};

}  // namespace shell
