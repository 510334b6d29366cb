#include "shell/bridge/bridge_key.hpp"

#include <array>
#include <cstddef>

#include "shell/types/random_bytes.hpp"

namespace shell {

std::expected<std::string, Error> generate_bridge_key() {
  std::array<unsigned char, 16> bytes{};
  if (const auto failure = fill_random_bytes(bytes)) {
    return std::unexpected(Error{"cannot draw the bridge key: " + *failure});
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
