#include <gtest/gtest.h>
#include <pthread.h>
#if defined(_WIN32)
#include <windows.h>
#endif

#include <cerrno>
#include <cstdint>
#include <string>

#include "shell/types/fatal.hpp"
#include "shell/types/thread.hpp"

namespace {

struct SeenInThread {
  std::string report_name;
  std::string kernel_name;
  std::size_t stack_size = 0;
};

// The stack the calling thread has: the address range reserved for it.
std::size_t current_stack_size() {
#if defined(_WIN32)
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return static_cast<std::size_t>(high - low);
#else
  std::size_t size = 0;
  pthread_attr_t attributes;
  pthread_getattr_np(pthread_self(), &attributes);
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
#endif
}

// The least stack the system gives a thread.
std::size_t least_stack_size() {
#if defined(_WIN32)
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return system.dwAllocationGranularity;
#else
  return PTHREAD_STACK_MIN;
#endif
}

SeenInThread run_and_observe(std::string name, std::size_t stack_size) {
  SeenInThread seen;
  auto thread = shell::spawn_named_thread(std::move(name), stack_size, [&seen] {
    seen.report_name = shell::current_thread_name();
    char kernel_name[32] = {};
    pthread_getname_np(pthread_self(), kernel_name, sizeof kernel_name);
    seen.kernel_name = kernel_name;
    seen.stack_size = current_stack_size();
  });
  if (!thread) {
    ADD_FAILURE() << thread.error().message();
    return seen;
  }
  EXPECT_TRUE(thread->join().has_value());
  return seen;
}

TEST(SpawnNamedThread, KeepsTheFullNameAndCutsTheKernelNameAtACharacter) {
  struct Case {
    std::string name;
    std::string kernel_name;
  };
  const Case cases[] = {
      {"context", "context"},
      {"fifteen-bytes-x", "fifteen-bytes-x"},
      {"sixteen-bytes-xy", "sixteen-bytes-x"},
      {"generated application context", "generated appli"},
      // "é" takes bytes 15 and 16, so it cannot be cut in half and goes whole.
      {"abcdefghijklmn\xC3\xA9z", "abcdefghijklmn"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SeenInThread seen = run_and_observe(c.name, 1 << 20);
    EXPECT_EQ(seen.report_name, c.name);
    EXPECT_EQ(seen.kernel_name, c.kernel_name);
  }
}

TEST(SpawnNamedThread, ReservesTheAskedStackAndRaisesTinyOnes) {
  EXPECT_GE(run_and_observe("big", 8 * 1024 * 1024).stack_size, 8u * 1024 * 1024);
  EXPECT_GE(run_and_observe("tiny", 1).stack_size, least_stack_size());
}

TEST(SpawnNamedThread, JoinWaitsForTheTaskAndOnlyOnce) {
  bool ran = false;
  auto thread = shell::spawn_named_thread("worker", 1 << 20, [&ran] { ran = true; });
  ASSERT_TRUE(thread.has_value());
  ASSERT_TRUE(thread->join().has_value());
  EXPECT_TRUE(ran);
  EXPECT_FALSE(thread->joinable());
  EXPECT_EQ(thread->join().error(), shell::SystemError{EINVAL});
}

TEST(SpawnNamedThread, ReportsWhatTheSystemRefuses) {
  struct Case {
    const char* why;
    std::string name;
    std::size_t stack_size;
    std::string message;
  };
  const Case cases[] = {
      {"no address space for the stack", "context", SIZE_MAX / 2,
       "Resource temporarily unavailable (os error 11, kind EAGAIN)"},
      {"a stack the size type cannot round", "context", SIZE_MAX,
       "Invalid argument (os error 22, kind EINVAL)"},
      {"a zero byte in the name", std::string("con\0text", 8), 1 << 20,
       "Invalid argument (os error 22, kind EINVAL)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    bool ran = false;
    auto thread = shell::spawn_named_thread(c.name, c.stack_size, [&ran] { ran = true; });
    ASSERT_FALSE(thread.has_value());
    EXPECT_EQ(thread.error().message(), c.message);
    EXPECT_FALSE(ran);
  }
}

TEST(SystemError, RendersTextCodeAndKind) {
  struct Case {
    int code;
    std::string message;
  };
  const Case cases[] = {
      {EAGAIN, "Resource temporarily unavailable (os error 11, kind EAGAIN)"},
      {ENOMEM, "Cannot allocate memory (os error 12, kind ENOMEM)"},
      {EPERM, "Operation not permitted (os error 1, kind EPERM)"},
      {99999, "Unknown error (os error 99999, kind unknown)"},
      {-1, "Unknown error (os error -1, kind unknown)"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::SystemError{c.code}.message(), c.message);
}

}  // namespace
