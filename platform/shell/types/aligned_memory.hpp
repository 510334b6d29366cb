#pragma once

#include <cstddef>

namespace shell {

// `size` bytes (at least one) at an address that is a multiple of `alignment`, a power of two;
// null when the memory cannot be had. Only release_aligned_memory gives it back.
void* allocate_aligned_memory(std::size_t size, std::size_t alignment) noexcept;
void release_aligned_memory(void* memory) noexcept;

}  // namespace shell
