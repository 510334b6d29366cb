#pragma once

#include <expected>
#include <span>

#include "win32/types.hpp"

namespace win32::detail {

HMODULE program_module();

// The bytes of resource `id` of `type` in `module`, preferring language 1033, then the neutral
// language, then any; or the last-error code that says what is missing.
std::expected<std::span<const BYTE>, DWORD> find_resource(HMODULE module, WORD type, WORD id);

}  // namespace win32::detail
