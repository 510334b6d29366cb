#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "shell/types/system_error.hpp"

namespace shell {

// A started thread that can be waited for once. A handle dropped without `join` detaches the
// thread, which then runs to its end on its own.
class NamedThread {
 public:
  NamedThread(NamedThread&& other) noexcept;
  NamedThread& operator=(NamedThread&& other) noexcept;
  NamedThread(const NamedThread&) = delete;
  NamedThread& operator=(const NamedThread&) = delete;
  ~NamedThread();

  // Blocks until the thread has ended; afterwards the handle is no longer joinable.
  std::expected<void, SystemError> join();
  bool joinable() const { return joinable_; }

 private:
  friend std::expected<NamedThread, SystemError> spawn_named_thread(
      std::string name, std::size_t stack_size, std::move_only_function<void()> task);
  explicit NamedThread(std::uint64_t handle) : handle_(handle), joinable_(true) {}

  // The system's thread handle, kept as a number so that users need no system header.
  std::uint64_t handle_ = 0;
  bool joinable_ = false;
};

// The longest thread name the kernel keeps, in bytes, without its terminating zero.
inline constexpr std::size_t kernel_thread_name_limit = 15;

// The longest prefix of `name` that fits the kernel's limit without splitting a UTF-8 sequence.
std::string kernel_thread_name(std::string_view name);

// Starts `task` on a new thread with a stack of at least `stack_size` bytes (raised to the
// system's minimum and to whole pages). The thread carries `name` in fatal reports and, cut to
// the kernel's limit, in the system's tools. A name holding a zero byte is refused with EINVAL.
std::expected<NamedThread, SystemError> spawn_named_thread(std::string name, std::size_t stack_size,
                                                           std::move_only_function<void()> task);

// A seam for tests: when set, `spawn_named_thread` calls it on the calling thread with the name
// and the stack size it was asked for, before it starts the thread. Set it before any thread is
// spawned; null (the default) turns it off.
using ThreadSpawnObserver = void (*)(std::string_view name, std::size_t stack_size);
void observe_thread_spawns(ThreadSpawnObserver observer);

}  // namespace shell
