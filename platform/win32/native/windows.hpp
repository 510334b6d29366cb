#pragma once

// The system's Windows API under namespace win32, where code written for both flavours finds
// it. Only RoOriginateErrorW is the project's own: it hands the error to the system through the
// originator in force (win32/native/error_originator.hpp).

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {

using ::BITMAPINFO;
using ::BITMAPINFOHEADER;
using ::BOOL;
using ::BYTE;
using ::DWORD;
using ::HANDLE;
using ::HBITMAP;
using ::HDC;
using ::HGDIOBJ;
using ::HICON;
using ::HINSTANCE;
using ::HMODULE;
using ::HRESULT;
using ::ICONINFO;
using ::LONG;
using ::PCWSTR;
using ::UINT;
using ::WORD;

// Records the error and its message (at most `length` characters, all when 0) for debuggers;
// TRUE when `error` is a failure code and the system took it.
BOOL RoOriginateErrorW(HRESULT error, UINT length, PCWSTR message);

}  // namespace win32
