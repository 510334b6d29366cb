#include "shell/types/seeded_hash.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "shell/types/fatal.hpp"
#include "shell/types/system_error.hpp"
#include "siphash/siphash.hpp"

namespace shell {
namespace {

HashKeys draw_hash_keys() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  // getrandom hands out at most 256 bytes per call once the pool is ready, so 16 bytes come in
  // one call; only an interrupted wait for the pool makes it repeat.
  constexpr int max_attempts = 64;
  for (int attempt = 0; filled < bytes.size() && attempt < max_attempts; ++attempt) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      fatal_error("the system's random generator failed: " + SystemError::last().message());
    }
  }
  if (filled < bytes.size()) fatal_error("the system's random generator gave too few bytes");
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
