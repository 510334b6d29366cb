#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "shell/types/error.hpp"

namespace shell {

// A new bridge key: 128 bits from the system's random generator, as 32 lower-case hex digits.
// The shell makes one per process.
std::expected<std::string, Error> generate_bridge_key();

// Compares in time independent of where the texts differ, so a page cannot guess the key
// byte by byte.
bool bridge_keys_equal(std::string_view a, std::string_view b) noexcept;

}  // namespace shell
