#include <windows.h>

#include "shell/types/main_thread.hpp"

namespace shell {
namespace {

// Windows gives no thread the process's own id. Static initialisation runs on the first thread,
// before main, so that is where its id is taken.
const DWORD first_thread_id = GetCurrentThreadId();

}  // namespace

bool on_process_main_thread() {
  return GetCurrentThreadId() == first_thread_id;
}

}  // namespace shell
