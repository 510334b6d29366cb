#pragma once

#include <cstdint>
#include <span>

#include "shell/assets/perfect_hash_map.hpp"
#include "shell/assets/policy_hash.hpp"

namespace shell {

// The front-end files compiled into the program: asset path ("/" and the file's path relative to
// the front-end directory) to the file's Brotli stream, with the content-security-policy source
// hashes for every page and for single pages. Every span refers to constant data that lives as
// long as the program, so copies of the table are cheap and share it.
struct EmbeddedAssetTable {
  PerfectHashMap<std::span<const std::uint8_t>> assets;
  std::span<const PolicyHash> global_csp_hashes;
  PerfectHashMap<std::span<const PolicyHash>> page_csp_hashes;
};

}  // namespace shell
