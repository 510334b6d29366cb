#include <windows.h>

#include "shell/types/thread_stack.hpp"

namespace shell {

// Windows reserves address space for a stack in blocks of the allocation granularity and
// commits it in pages; a smaller request still gets one whole block.
ThreadStackRules thread_stack_rules() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return {system.dwAllocationGranularity, system.dwPageSize};
}

}  // namespace shell
