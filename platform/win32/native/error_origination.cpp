#include <atomic>

#include "win32/native/error_originator.hpp"
#include "win32/native/windows.hpp"

namespace win32 {
namespace {

std::atomic<ErrorOriginator> replacement{nullptr};

// The system's function, looked up once: it lives in combase.dll, which Windows 8 and later
// always have; without it there is nowhere to record the error.
ErrorOriginator system_originator() {
  static const ErrorOriginator found = [] {
    const HMODULE combase = ::LoadLibraryExW(L"combase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (combase == nullptr) return ErrorOriginator{nullptr};
    return reinterpret_cast<ErrorOriginator>(
        reinterpret_cast<void*>(::GetProcAddress(combase, "RoOriginateErrorW")));
  }();
  return found;
}

}  // namespace

ErrorOriginator set_error_originator(ErrorOriginator originator) {
  return replacement.exchange(originator);
}

BOOL RoOriginateErrorW(HRESULT error, UINT length, PCWSTR message) {
  if (const ErrorOriginator own = replacement.load(); own != nullptr) {
    return own(error, length, message);
  }
  const ErrorOriginator system = system_originator();
  return system == nullptr ? FALSE : system(error, length, message);
}

}  // namespace win32
