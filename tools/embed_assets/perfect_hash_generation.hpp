#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>
#include <vector>

#include "generator_error.hpp"
#include "shell/assets/perfect_hash.hpp"

namespace embed_assets {

// Where each text goes in a PerfectHashMap: the hash key, one displacement pair per bucket, and
// for every slot the index (into the texts given) of the text stored there.
struct PerfectHashLayout {
  std::uint64_t key = 0;
  std::vector<shell::Displacement> displacements;
  std::vector<std::size_t> slot_texts;
};

// Texts per bucket, on average. Smaller buckets make displacements easier to find but the table
// of pairs longer.
inline constexpr std::size_t bucket_load = 5;

// Finds a layout for distinct `texts`, trying hash keys in a fixed pseudo-random sequence, so the
// same texts always give the same layout. An empty list gives no pairs and no slots.
std::expected<PerfectHashLayout, Error> generate_perfect_hash(
    std::span<const std::string_view> texts);

}  // namespace embed_assets
