#include "shell/types/seeded_hash.hpp"

#include <array>
#include <cstring>

#include "shell/types/fatal.hpp"
#include "shell/types/random_bytes.hpp"
#include "siphash/siphash.hpp"

namespace shell {
namespace {

HashKeys draw_hash_keys() {
  std::array<unsigned char, 16> bytes{};
  if (const auto failure = fill_random_bytes(bytes)) {
    fatal_error("the system's random generator failed: " + *failure);
  }
  HashKeys keys;
  std::memcpy(&keys.k0, bytes.data(), sizeof keys.k0);
  std::memcpy(&keys.k1, bytes.data() + sizeof keys.k0, sizeof keys.k1);
  return keys;
}

}  // namespace

HashKeys thread_hash_keys() {
  thread_local const HashKeys keys = draw_hash_keys();
  return keys;
}

std::size_t SeededHasher::operator()(std::string_view text) const noexcept {
  return static_cast<std::size_t>(siphash::SipHash13::hash64({keys.k0, keys.k1}, text));
}

}  // namespace shell
