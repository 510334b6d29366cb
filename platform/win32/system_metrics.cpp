#include "win32/detail/controls.hpp"
#include "win32/windows.hpp"

namespace win32 {

int GetSystemMetrics(int index) {
  if (auto value = detail::system_metric_override(index)) return *value;
  // The large-icon size at 100 % display scaling.
  constexpr int default_icon_edge = 32;
  return index == SM_CXICON || index == SM_CYICON ? default_icon_edge : 0;
}

}  // namespace win32
