#pragma once

#include <source_location>
#include <string_view>

namespace shell {

// Exit status of a process ended by a fatal error.
inline constexpr int fatal_exit_status = 70;

// Writes the fatal report to standard error (a blank line, a line naming the current thread and
// `where`, then `text`) and ends the process at once, without clean-up.
[[noreturn]] void fatal_error(std::string_view text,
                              std::source_location where = std::source_location::current());

// The name used in fatal reports: the name given by `set_current_thread_name`, "main" on the
// process's first thread, "<unnamed>" elsewhere.
std::string_view current_thread_name();
void set_current_thread_name(std::string_view name);

}  // namespace shell
