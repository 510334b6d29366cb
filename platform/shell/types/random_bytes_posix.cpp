#include <sys/random.h>

#include <cerrno>

#include "shell/types/random_bytes.hpp"
#include "shell/types/system_error.hpp"

namespace shell {

std::optional<std::string> fill_random_bytes(std::span<unsigned char> bytes) {
  std::size_t filled = 0;
  // getrandom hands out at most 256 bytes per call once the pool is ready, so small requests come
  // in one call; an interrupted wait for the pool makes it repeat, a bounded number of times.
  constexpr int max_attempts = 64;
  for (int attempt = 0; filled < bytes.size() && attempt < max_attempts; ++attempt) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      return SystemError::last().message();
    }
  }
  if (filled < bytes.size()) return "it gave too few bytes";
  return std::nullopt;
}

}  // namespace shell
