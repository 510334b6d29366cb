#include <windows.h>
// After <windows.h>, which it needs.
#include <bcrypt.h>

#include <climits>
#include <cstdio>

#include "shell/types/random_bytes.hpp"

namespace shell {

std::optional<std::string> fill_random_bytes(std::span<unsigned char> bytes) {
  // The system's preferred generator, which needs no algorithm handle to be opened first.
  while (!bytes.empty()) {
    const auto chunk = static_cast<ULONG>(bytes.size() < ULONG_MAX ? bytes.size() : ULONG_MAX);
    const NTSTATUS status =
        BCryptGenRandom(nullptr, bytes.data(), chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    if (status < 0) {
      char text[64];
      std::snprintf(text, sizeof text, "BCryptGenRandom failed with status 0x%08lx",
                    static_cast<unsigned long>(status));
      return std::string(text);
    }
    bytes = bytes.subspan(chunk);
  }
  return std::nullopt;
}

}  // namespace shell
