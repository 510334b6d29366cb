#include "shell/bridge/bridge_key.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace shell {

std::expected<std::string, Error> generate_bridge_key() {
  std::array<unsigned char, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(
          Error{std::string("cannot draw the bridge key: ") + std::strerror(errno)});
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr std::string_view hex = "0123456789abcdef";
  std::string key;
  key.reserve(bytes.size() * 2);
  for (const auto byte : bytes) {
    key += hex[byte >> 4];
    key += hex[byte & 0x0f];
  }
  return key;
}

bool bridge_keys_equal(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace shell
