#include "shell/types/allocation_failure.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <new>
#include <string_view>

#include "shell/types/aligned_memory.hpp"
#include "shell/types/fatal.hpp"

namespace shell {

void allocation_failed(std::size_t bytes) noexcept {
  constexpr std::string_view prefix = "memory allocation of ";
  constexpr std::string_view suffix = " bytes failed\n";
  std::array<char, prefix.size() + 20 + suffix.size()> report{};
  char* end = prefix.copy(report.data(), prefix.size()) + report.data();
  end = std::to_chars(end, end + 20, bytes).ptr;
  end += suffix.copy(end, suffix.size());
  const auto length = static_cast<std::size_t>(end - report.data());
  ssize_t written = -1;
  for (int attempt = 0; attempt < 8 && written < 0; ++attempt) {
    written = ::write(STDERR_FILENO, report.data(), length);
    if (written < 0 && errno != EINTR) break;
  }
  std::_Exit(fatal_exit_status);
}

}  // namespace shell

// Every form of the global allocation functions is replaced so that no allocation of the program
// can fail quietly or throw: an installed new-handler still gets its chance to free memory, and
// when there is none the process ends with the report above. The nothrow forms end the process
// too, since a caller that checks for null is no reason to run on with the memory exhausted.
namespace {

// A handler that gives up by throwing ends the process the same way as having none.
void call_new_handler_or_fail(std::size_t size) noexcept {
  const std::new_handler handler = std::get_new_handler();
  if (handler == nullptr) shell::allocation_failed(size);
  try {
    handler();
  } catch (const std::bad_alloc&) {
    shell::allocation_failed(size);
  }
}

void* allocate(std::size_t size) {
  // A request for zero bytes still yields a distinct pointer.
  const std::size_t asked = size == 0 ? 1 : size;
  while (true) {
    if (void* memory = std::malloc(asked)) return memory;
    call_new_handler_or_fail(size);
  }
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
  while (true) {
    if (void* memory = shell::allocate_aligned_memory(size, static_cast<std::size_t>(alignment))) {
      return memory;
    }
    call_new_handler_or_fail(size);
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocate_aligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate_aligned(size, alignment);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  shell::release_aligned_memory(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  shell::release_aligned_memory(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  shell::release_aligned_memory(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  shell::release_aligned_memory(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  shell::release_aligned_memory(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  shell::release_aligned_memory(memory);
}
