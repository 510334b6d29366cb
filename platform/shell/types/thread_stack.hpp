#pragma once

#include <cstddef>

namespace shell {

// What the system asks of a new thread's stack size: at least `minimum`, in whole `unit`s.
struct ThreadStackRules {
  std::size_t minimum;
  std::size_t unit;
};

ThreadStackRules thread_stack_rules();

}  // namespace shell
