#include <windows.h>

#include <climits>

#include "shell/types/thread_stack.hpp"

namespace shell {

// Windows reserves address space for a stack in blocks of the allocation granularity and
// commits it in pages; a smaller request still gets one whole block. The C runtime's thread
// start takes the size as a 32-bit number and would cut a larger one short.
ThreadStackRules thread_stack_rules() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return {system.dwAllocationGranularity, system.dwPageSize, UINT_MAX};
}

}  // namespace shell
