#pragma once

// What the test controls of win32/testing.hpp have set, as the calls consult it.

#include <optional>

#include "win32/testing.hpp"
#include "win32/types.hpp"

namespace win32::detail {

std::optional<int> system_metric_override(int index);
std::optional<HMODULE> program_module_override();

// Counts this call of `call`; when it is the one a test chose to fail, sets the last error and
// returns the failure to act out.
std::optional<testing::InjectedFailure> injected_failure(testing::Call call);

void record_originated_error(HRESULT code, std::wstring message);

}  // namespace win32::detail
