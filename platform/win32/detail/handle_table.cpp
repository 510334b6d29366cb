#include "win32/detail/handle_table.hpp"

#include <map>
#include <mutex>

namespace win32::detail {
namespace {

struct HandleTable {
  std::mutex mutex;
  // Multiples of four from a value that no small integer reaches, as Windows handles look.
  UINT_PTR next = 0x10000;
  std::map<UINT_PTR, GdiObject> objects;
};

HandleTable& table() {
  static HandleTable instance;
  return instance;
}

}  // namespace

UINT_PTR open_object(GdiObject object) {
  auto& t = table();
  std::scoped_lock lock(t.mutex);
  const UINT_PTR handle = t.next;
  t.next += 4;
  t.objects.emplace(handle, std::move(object));
  return handle;
}

template <typename T>
std::optional<T> find_object(UINT_PTR handle) {
  auto& t = table();
  std::scoped_lock lock(t.mutex);
  const auto found = t.objects.find(handle);
  if (found == t.objects.end()) return std::nullopt;
  const T* object = std::get_if<T>(&found->second);
  if (object == nullptr) return std::nullopt;
  return *object;
}

template <typename T>
bool close_object(UINT_PTR handle) {
  auto& t = table();
  std::scoped_lock lock(t.mutex);
  const auto found = t.objects.find(handle);
  if (found == t.objects.end() || !std::holds_alternative<T>(found->second)) return false;
  t.objects.erase(found);
  return true;
}

std::size_t open_object_count() {
  auto& t = table();
  std::scoped_lock lock(t.mutex);
  return t.objects.size();
}

template std::optional<Icon> find_object<Icon>(UINT_PTR);
template std::optional<Bitmap> find_object<Bitmap>(UINT_PTR);
template std::optional<DeviceContext> find_object<DeviceContext>(UINT_PTR);
template bool close_object<Icon>(UINT_PTR);
template bool close_object<Bitmap>(UINT_PTR);
template bool close_object<DeviceContext>(UINT_PTR);

}  // namespace win32::detail
