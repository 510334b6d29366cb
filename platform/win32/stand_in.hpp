#pragma once

// The Windows calls that load an application icon and read its pixels, on Linux. Each behaves
// as its Windows namesake does for the arguments the program passes; what the stand-in does not
// model fails with ERROR_NOT_SUPPORTED rather than doing something else.
//
// Icons, bitmaps and device contexts are tracked so tests can see what is still open
// (win32/testing.hpp). The calls may be made from any thread; the last error is per thread.

#include "win32/types.hpp"

namespace win32 {

DWORD GetLastError();
void SetLastError(DWORD error);

// SM_CXICON and SM_CYICON are 32 unless a test sets them; other indices give 0.
int GetSystemMetrics(int index);

// With no name: the program's own module, whose resources are those the build embedded
// (win32/resources.hpp). Modules by name are not modelled and are not found.
HMODULE GetModuleHandleW(LPCWSTR module_name);

// Loads icon `name` (a numbered icon group) of `instance` at cx x cy pixels: the group's image
// of that size, or else the closest one (a larger one before a smaller one), scaled. A zero size
// means the chosen image's own. Only IMAGE_ICON with no load flags is modelled.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT load_flags);

// Fills `info` with new bitmaps that the caller releases with DeleteObject: a 32-bit colour
// bitmap with the alpha channel and a 1-bit mask; a monochrome icon has no colour bitmap and a
// mask twice as high (AND mask above, XOR mask below).
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL DestroyIcon(HICON icon);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);

// Copies `lines` scan lines from `start` of `bitmap` into `bits` as a 32-bit BI_RGB DIB of the
// header's size (top-down when biHeight is negative): bytes blue, green, red, alpha; a 1-bit
// bitmap reads as black (0, 0, 0, 0) for 0 bits and white (255, 255, 255, 0) for 1 bits.
// Returns the number of lines copied; 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info,
              UINT usage);

// Records the error and its message (at most `length` characters, all when 0) for debuggers;
// TRUE when `error` is a failure code.
BOOL RoOriginateErrorW(HRESULT error, UINT length, PCWSTR message);

}  // namespace win32
