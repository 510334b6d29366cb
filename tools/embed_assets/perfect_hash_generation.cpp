#include "perfect_hash_generation.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_set>

namespace embed_assets {
namespace {

// SplitMix64 (Steele, Lea and Flood): a well-spread key sequence from one fixed seed.
class KeySequence {
 public:
  std::uint64_t next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 0x746f6c76616e6521ULL;
};

constexpr int max_key_attempts = 1000;

std::optional<PerfectHashLayout> try_key(std::span<const std::string_view> texts,
                                         std::uint64_t key) {
  const auto slot_count = static_cast<std::uint32_t>(texts.size());
  const auto bucket_count =
      static_cast<std::uint32_t>((texts.size() + bucket_load - 1) / bucket_load);

  std::vector<shell::PerfectHashes> hashes;
  hashes.reserve(texts.size());
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    hashes.push_back(shell::perfect_hashes(texts[i], key));
    buckets[shell::bucket_of(hashes.back(), bucket_count)].push_back(i);
  }

  // Fullest buckets first, while most slots are still free.
  std::vector<std::uint32_t> order(bucket_count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return buckets[a].size() > buckets[b].size();
  });

  constexpr std::size_t free_slot = std::numeric_limits<std::size_t>::max();
  PerfectHashLayout layout{key, std::vector<shell::Displacement>(bucket_count),
                           std::vector<std::size_t>(slot_count, free_slot)};
  // Marks the slots the current trial pair claims; a fresh generation number clears them all.
  std::vector<std::uint64_t> claimed(slot_count, 0);
  std::uint64_t generation = 0;
  std::vector<std::uint32_t> slots;

  for (const std::uint32_t bucket : order) {
    const auto& members = buckets[bucket];
    if (members.empty()) break;
    bool placed = false;
    for (std::uint32_t d1 = 0; d1 < slot_count && !placed; ++d1) {
      for (std::uint32_t d2 = 0; d2 < slot_count && !placed; ++d2) {
        ++generation;
        slots.clear();
        for (const std::size_t member : members) {
          const std::uint32_t slot = shell::slot_of(hashes[member], {d1, d2}, slot_count);
          if (layout.slot_texts[slot] != free_slot || claimed[slot] == generation) break;
          claimed[slot] = generation;
          slots.push_back(slot);
        }
        if (slots.size() != members.size()) continue;
        for (std::size_t m = 0; m < members.size(); ++m) layout.slot_texts[slots[m]] = members[m];
        layout.displacements[bucket] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return std::nullopt;
  }
  return layout;
}

}  // namespace

std::expected<PerfectHashLayout, Error> generate_perfect_hash(
    std::span<const std::string_view> texts) {
  if (texts.size() > std::numeric_limits<std::uint32_t>::max()) {
    return std::unexpected(
        Error{"too many entries for one table: " + std::to_string(texts.size())});
  }
  std::unordered_set<std::string_view> seen;
  for (const std::string_view text : texts) {
    if (!seen.insert(text).second) {
      return std::unexpected(Error{"the same key appears twice: \"" + std::string(text) + "\""});
    }
  }

  KeySequence keys;
  if (texts.empty()) return PerfectHashLayout{keys.next(), {}, {}};
  for (int attempt = 0; attempt < max_key_attempts; ++attempt) {
    if (auto layout = try_key(texts, keys.next())) return std::move(*layout);
  }
  return std::unexpected(Error{"no perfect hash found for " + std::to_string(texts.size()) +
                               " entries within " + std::to_string(max_key_attempts) + " keys"});
}

}  // namespace embed_assets
