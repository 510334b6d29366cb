#include <algorithm>
#include <cstddef>
#include <string>

#include "win32/detail/controls.hpp"
#include "win32/windows.hpp"

namespace win32 {

BOOL RoOriginateErrorW(HRESULT error, UINT length, PCWSTR message) {
  if (error >= 0) return 0;
  // Windows keeps at most this many characters of the message.
  constexpr std::size_t longest_message = 512;
  const std::size_t limit =
      length == 0 ? longest_message : std::min<std::size_t>(length, longest_message);
  std::size_t count = 0;
  while (message != nullptr && count < limit && message[count] != L'\0') ++count;
  detail::record_originated_error(
      error, message == nullptr ? std::wstring() : std::wstring(message, count));
  return 1;
}

}  // namespace win32
