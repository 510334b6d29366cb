#include "shell/types/thread.hpp"

#include <pthread.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <type_traits>
#include <utility>

#include "shell/types/fatal.hpp"
#include "shell/types/thread_stack.hpp"

namespace shell {
namespace {

static_assert(std::is_integral_v<pthread_t> && sizeof(pthread_t) <= sizeof(std::uint64_t),
              "NamedThread keeps the thread handle as a number");

ThreadSpawnObserver spawn_observer = nullptr;

pthread_t native(std::uint64_t handle) {
  return static_cast<pthread_t>(handle);
}

struct ThreadStart {
  std::string name;
  std::move_only_function<void()> task;
};

void* run_thread(void* argument) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(argument));
  // Naming the thread is best effort: only the tools that show thread names would miss it.
  pthread_setname_np(pthread_self(), kernel_thread_name(start->name).c_str());
  set_current_thread_name(start->name);
  start->task();
  return nullptr;
}

struct ThreadAttributes {
  pthread_attr_t value;
  int status = pthread_attr_init(&value);
  ThreadAttributes() = default;
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  ~ThreadAttributes() {
    if (status == 0) pthread_attr_destroy(&value);
  }
};

// The stack size the system accepts for `requested`: at least its minimum, in whole pages.
// Sizes too close to the top of the address range stay as they are for the system to refuse.
std::size_t usable_stack_size(std::size_t requested) {
  const ThreadStackRules rules = thread_stack_rules();
  std::size_t size = requested < rules.minimum ? rules.minimum : requested;
  const std::size_t page = rules.unit;
  const std::size_t remainder = size % page;
  if (remainder != 0 && size <= SIZE_MAX - (page - remainder)) size += page - remainder;
  return size;
}

}  // namespace

NamedThread::NamedThread(NamedThread&& other) noexcept
    : handle_(other.handle_), joinable_(std::exchange(other.joinable_, false)) {}

NamedThread& NamedThread::operator=(NamedThread&& other) noexcept {
  if (this != &other) {
    if (joinable_) pthread_detach(native(handle_));
    handle_ = other.handle_;
    joinable_ = std::exchange(other.joinable_, false);
  }
  return *this;
}

NamedThread::~NamedThread() {
  if (joinable_) pthread_detach(native(handle_));
}

std::expected<void, SystemError> NamedThread::join() {
  if (!joinable_) return std::unexpected(SystemError{EINVAL});
  const int result = pthread_join(native(handle_), nullptr);
  if (result != 0) return std::unexpected(SystemError{result});
  joinable_ = false;
  return {};
}

std::string kernel_thread_name(std::string_view name) {
  if (name.size() <= kernel_thread_name_limit) return std::string(name);
  std::size_t end = kernel_thread_name_limit;
  // Step back over continuation bytes (10xxxxxx) to the start of the cut sequence.
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return std::string(name.substr(0, end));
}

std::expected<NamedThread, SystemError> spawn_named_thread(std::string name, std::size_t stack_size,
                                                           std::move_only_function<void()> task) {
  if (name.find('\0') != std::string::npos) return std::unexpected(SystemError{EINVAL});
  if (spawn_observer != nullptr) spawn_observer(name, stack_size);

  ThreadAttributes attributes;
  if (attributes.status != 0) return std::unexpected(SystemError{attributes.status});
  const std::size_t usable = usable_stack_size(stack_size);
  const ThreadStackRules rules = thread_stack_rules();
  // A size that cannot be made whole units is no stack size; one the system would cut short
  // could not be reserved as asked.
  if (usable % rules.unit != 0) return std::unexpected(SystemError{EINVAL});
  if (usable > rules.maximum) return std::unexpected(SystemError{EAGAIN});
  if (const int result = pthread_attr_setstacksize(&attributes.value, usable); result != 0) {
    return std::unexpected(SystemError{result});
  }

  auto start = std::make_unique<ThreadStart>(ThreadStart{std::move(name), std::move(task)});
  pthread_t handle{};
  if (const int result = pthread_create(&handle, &attributes.value, &run_thread, start.get());
      result != 0) {
    return std::unexpected(SystemError{result});
  }
  start.release();
  return NamedThread(static_cast<std::uint64_t>(handle));
}

void observe_thread_spawns(ThreadSpawnObserver observer) {
  spawn_observer = observer;
}

}  // namespace shell
