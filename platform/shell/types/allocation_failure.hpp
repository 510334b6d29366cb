#pragma once

#include <cstddef>

namespace shell {

// Writes "memory allocation of <bytes> bytes failed" to standard error and ends the process at
// once with `fatal_exit_status`, without clean-up. It allocates nothing itself.
[[noreturn]] void allocation_failed(std::size_t bytes) noexcept;

}  // namespace shell
