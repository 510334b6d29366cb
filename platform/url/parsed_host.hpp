#pragma once

#include <array>
#include <cstdint>

namespace url {

enum class HostKind : uint8_t { none, domain, ipv4, ipv6, opaque, empty };

// What the host parser found besides the serialization that it writes: the kind and, for IP
// addresses, the value, so that nobody has to parse the serialization again.
struct ParsedHost {
  HostKind kind = HostKind::none;
  uint32_t ipv4 = 0;
  std::array<uint8_t, 16> ipv6{};
};

}  // namespace url
