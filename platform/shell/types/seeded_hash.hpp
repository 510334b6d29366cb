#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace shell {

// Keys for the hash maps of the configuration, drawn from the system's random generator once per
// thread (when the first map is made on it), so that map layouts cannot be predicted from outside.
struct HashKeys {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
  friend bool operator==(const HashKeys&, const HashKeys&) = default;
};
HashKeys thread_hash_keys();

// SipHash-1-3 under the keys of the thread that made the map.
struct SeededHasher {
  using is_transparent = void;
  HashKeys keys = thread_hash_keys();
  std::size_t operator()(std::string_view text) const noexcept;
};

struct TransparentEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

template <typename Value>
using SeededHashMap = std::unordered_map<std::string, Value, SeededHasher, TransparentEqual>;

}  // namespace shell
