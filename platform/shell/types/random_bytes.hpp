#pragma once

#include <optional>
#include <span>
#include <string>

namespace shell {

// Fills `bytes` from the operating system's cryptographic random generator. None on success;
// otherwise the system's words for why it failed.
std::optional<std::string> fill_random_bytes(std::span<unsigned char> bytes);

}  // namespace shell
