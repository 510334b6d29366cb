#include <optional>
#include <string>
#include <string_view>

#include "shell/types/fatal.hpp"
#include "shell/types/main_thread.hpp"

namespace shell {
namespace {

thread_local std::optional<std::string> given_name;

}  // namespace

std::string_view current_thread_name() {
  if (given_name) return *given_name;
  if (on_process_main_thread()) return "main";
  return "<unnamed>";
}

void set_current_thread_name(std::string_view name) {
  given_name.emplace(name);
}

}  // namespace shell
