#pragma once

// Where win32::RoOriginateErrorW sends errors. By default that is the system's
// RoOriginateErrorW; tests put their own in its place, to see what was originated and because
// some hosts' system function ends the process rather than recording anything.

#include "win32/native/windows.hpp"

namespace win32 {

using ErrorOriginator = BOOL (*)(HRESULT error, UINT length, PCWSTR message);

// Puts `originator` in force for every thread, or the system's again when it is null; returns
// the one in force before (null for the system's).
ErrorOriginator set_error_originator(ErrorOriginator originator);

}  // namespace win32
