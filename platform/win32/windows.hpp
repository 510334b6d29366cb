#pragma once

// The Windows calls the program makes to load its icon: on Windows the system's own, elsewhere
// a stand-in that behaves as they do (win32/stand_in.hpp).

#if defined(_WIN32)
#include "win32/native/windows.hpp"
#else
#include "win32/stand_in.hpp"
#endif
