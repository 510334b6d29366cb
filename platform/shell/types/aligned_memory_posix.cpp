#include <cstdlib>

#include "shell/types/aligned_memory.hpp"

namespace shell {

void* allocate_aligned_memory(std::size_t size, std::size_t alignment) noexcept {
  // posix_memalign wants a multiple of the pointer size; every valid alignment below it is met by
  // the pointer size itself.
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  void* memory = nullptr;
  return posix_memalign(&memory, alignment, size == 0 ? 1 : size) == 0 ? memory : nullptr;
}

void release_aligned_memory(void* memory) noexcept {
  std::free(memory);
}

}  // namespace shell
