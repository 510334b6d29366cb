#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "child_process.hpp"
#include "shell/types/fatal.hpp"

// Let the sanitizer's allocator report exhaustion as a null result, as the system's does, so
// that the process's own policy is what answers it.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}

namespace {

// Larger than any address space, so every allocator refuses it.
constexpr std::size_t impossible_size = std::size_t{1} << 62;

// Keeps the compiler from proving anything about the size or dropping the allocation.
volatile std::size_t asked = impossible_size;
void* volatile kept = nullptr;

// The sanitizer's runtime notes each refused allocation in a line of its own ("==<pid>==WARNING:
// ..."); what remains is what the process itself wrote.
std::string without_sanitizer_notes(const std::string& text) {
  std::string kept_lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(start, 2, "==") != 0) kept_lines.append(text, start, next - start);
    start = next;
  }
  return kept_lines;
}

std::string report_for(std::size_t bytes) {
  return "memory allocation of " + std::to_string(bytes) + " bytes failed\n";
}

struct alignas(64) Wide {
  char bytes[64];
};

TEST(AllocationFailure, EveryFormReportsTheByteCountAndEndsTheProcess) {
  struct Case {
    const char* form;
    std::function<void()> allocate;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"new", [] { kept = ::operator new(asked); }, impossible_size},
      {"new[]", [] { kept = new char[asked]; }, impossible_size},
      {"nothrow new", [] { kept = ::operator new(asked, std::nothrow); }, impossible_size},
      {"nothrow new[]", [] { kept = new (std::nothrow) char[asked]; }, impossible_size},
      {"aligned new", [] { kept = ::operator new (asked, std::align_val_t{64}); }, impossible_size},
      {"aligned new[]", [] { kept = new Wide[asked / sizeof(Wide)]; }, impossible_size},
      {"aligned nothrow new",
       [] { kept = ::operator new (asked, std::align_val_t{4096}, std::nothrow); },
       impossible_size},
      {"a string",
       [] {
         std::string text(asked / 4, 'x');
         kept = text.data();
       },
       impossible_size / 4 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const auto outcome = tolvane::test::run_in_child(c.allocate);
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exit_status, shell::fatal_exit_status);
    EXPECT_EQ(without_sanitizer_notes(outcome.standard_error), report_for(c.bytes));
  }
}

int handler_calls = 0;

TEST(AllocationFailure, GivesAnInstalledNewHandlerItsTurnsFirst) {
  const auto outcome = tolvane::test::run_in_child([] {
    // Each turn is written at once: the process ends without flushing its buffers.
    std::set_new_handler([] {
      (void)::write(STDOUT_FILENO, "turn\n", 5);
      if (++handler_calls == 3) std::set_new_handler(nullptr);
    });
    kept = ::operator new(asked);
  });
  EXPECT_EQ(outcome.standard_output, "turn\nturn\nturn\n");
  EXPECT_EQ(outcome.exit_status, shell::fatal_exit_status);
  EXPECT_EQ(without_sanitizer_notes(outcome.standard_error), report_for(impossible_size));
}

TEST(AllocationFailure, AHandlerThatGivesUpByThrowingEndsTheProcessToo) {
  const auto outcome = tolvane::test::run_in_child([] {
    std::set_new_handler([] { throw std::bad_alloc(); });
    kept = ::operator new(asked, std::nothrow);
  });
  EXPECT_EQ(outcome.exit_status, shell::fatal_exit_status);
  EXPECT_EQ(without_sanitizer_notes(outcome.standard_error), report_for(impossible_size));
}

TEST(AllocationFailure, OrdinaryAllocationsStillWork) {
  for (std::size_t alignment : {1u, 8u, 16u, 64u, 4096u}) {
    void* memory = ::operator new (100, std::align_val_t{alignment});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u);
    ::operator delete (memory, std::align_val_t{alignment});
  }
  auto* zero = new char[0];
  EXPECT_NE(zero, nullptr);
  delete[] zero;
}

}  // namespace
