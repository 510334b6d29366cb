#pragma once

// Controls for tests: system metrics, the program's module, injected failures, and the open
// handles and originated errors the calls leave behind.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "win32/types.hpp"

namespace win32::testing {

// Puts every control back to its default and sets the calling thread's last error to 0.
// Open handles stay open, so a test can still see what it leaked.
void reset();

// Icons, bitmaps and device contexts made and not yet released.
std::size_t open_handle_count();

void set_system_metric(int index, int value);

// What GetModuleHandleW(nullptr) returns until reset().
void use_program_module(HMODULE module);

enum class Call { GetModuleHandleW, LoadImageW, GetIconInfo, CreateCompatibleDC, GetDIBits };

// The `occurrence`-th call of `call` after reset() fails: it sets the last error to `last_error`
// and returns null, FALSE, or for GetDIBits `copied_lines` without copying anything.
struct InjectedFailure {
  Call call;
  int occurrence = 1;
  DWORD last_error = 0;
  int copied_lines = 0;
};
void inject_failure(const InjectedFailure& failure);

struct OriginatedError {
  HRESULT code;
  std::wstring message;
};
// The last error given to RoOriginateErrorW since reset().
std::optional<OriginatedError> last_originated_error();

// The bytes of a numbered resource of `module`, if it holds one.
std::optional<std::span<const BYTE>> resource_bytes(HMODULE module, WORD type, WORD id);

}  // namespace win32::testing
