#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

#include "shell/types/thread_stack.hpp"

namespace shell {

ThreadStackRules thread_stack_rules() {
  return {PTHREAD_STACK_MIN, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), SIZE_MAX};
}

}  // namespace shell
