#pragma once

#include <cstddef>

namespace shell {

// What the system asks of a new thread's stack size: at least `minimum`, in whole `unit`s, and
// at most `maximum`, past which it would not honour the size it was given.
struct ThreadStackRules {
  std::size_t minimum;
  std::size_t unit;
  std::size_t maximum;
};

ThreadStackRules thread_stack_rules();

}  // namespace shell
