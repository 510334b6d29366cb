#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/types/fatal.hpp"

namespace shell {
namespace {

thread_local std::optional<std::string> given_name;

}  // namespace

std::string_view current_thread_name() {
  if (given_name) return *given_name;
  // The process's first thread has the process id as its thread id.
  if (gettid() == getpid()) return "main";
  return "<unnamed>";
}

void set_current_thread_name(std::string_view name) {
  given_name.emplace(name);
}

}  // namespace shell
