#pragma once

#include <array>
#include <cstdint>

namespace url {

enum class HostKind : uint8_t { None, Domain, Ipv4, Ipv6, Opaque, Empty };

// What the host parser found besides the serialization that it writes: the kind and, for IP
// addresses, the value, so that nobody has to parse the serialization again.
struct ParsedHost {
  HostKind kind = HostKind::None;
  uint32_t ipv4 = 0;
  std::array<uint8_t, 16> ipv6{};
};

}  // namespace url
