#include <malloc.h>

#include "shell/types/aligned_memory.hpp"

namespace shell {

// The C runtime's aligned blocks carry their own header, so they go back through _aligned_free
// and never through free.
void* allocate_aligned_memory(std::size_t size, std::size_t alignment) noexcept {
  return _aligned_malloc(size == 0 ? 1 : size, alignment);
}

void release_aligned_memory(void* memory) noexcept {
  _aligned_free(memory);
}

}  // namespace shell
