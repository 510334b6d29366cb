#include <unistd.h>

#include "shell/types/main_thread.hpp"

namespace shell {

bool on_process_main_thread() {
  // The process's first thread has the process id as its thread id.
  return gettid() == getpid();
}

}  // namespace shell
