#include <utility>

#include "win32/detail/controls.hpp"
#include "win32/detail/handle_table.hpp"
#include "win32/detail/icon_group.hpp"
#include "win32/detail/icon_picture.hpp"
#include "win32/detail/modules.hpp"
#include "win32/detail/resampling.hpp"
#include "win32/resources.hpp"
#include "win32/windows.hpp"

namespace win32 {
namespace {

HANDLE fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

detail::Icon icon_of(detail::IconPicture picture) {
  detail::Icon icon;
  if (picture.monochrome) {
    // One bitmap twice the height: the AND mask above the XOR mask.
    auto planes = std::move(picture.and_mask);
    planes.insert(planes.end(), picture.xor_mask.begin(), picture.xor_mask.end());
    icon.mask = detail::Bitmap{picture.width, picture.height * 2, 1, std::move(planes)};
  } else {
    icon.colour = detail::Bitmap{picture.width, picture.height, 32, std::move(picture.bgra)};
    icon.mask = detail::Bitmap{picture.width, picture.height, 1, std::move(picture.and_mask)};
  }
  return icon;
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT load_flags) {
  if (detail::injected_failure(testing::Call::LoadImageW)) return nullptr;
  if (type != IMAGE_ICON || load_flags != LR_DEFAULTCOLOR || instance == nullptr) {
    return fail(ERROR_NOT_SUPPORTED);
  }
  if (cx < 0 || cy < 0) return fail(ERROR_INVALID_PARAMETER);
  // Resources are numbered only; no name can be found.
  if (!IS_INTRESOURCE(name)) return fail(ERROR_RESOURCE_NAME_NOT_FOUND);
  const auto group_id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));

  const auto group = detail::find_resource(instance, RT_GROUP_ICON, group_id);
  if (!group) return fail(group.error());
  const auto entries = detail::parse_icon_group(*group);
  if (!entries) return fail(entries.error());
  const LONG wanted_width = cx != 0 ? cx : GetSystemMetrics(SM_CXICON);
  const LONG wanted_height = cy != 0 ? cy : GetSystemMetrics(SM_CYICON);
  const auto& entry = detail::best_fitting_entry(*entries, wanted_width, wanted_height);

  const auto image = detail::find_resource(instance, RT_ICON, entry.image_id);
  if (!image) return fail(ERROR_RESOURCE_DATA_NOT_FOUND);
  auto picture = detail::decode_icon_picture(*image);
  if (!picture) return fail(picture.error());
  const LONG width = cx != 0 ? cx : picture->width;
  const LONG height = cy != 0 ? cy : picture->height;
  if (width > detail::largest_icon_edge || height > detail::largest_icon_edge) {
    return fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  auto icon = icon_of(detail::resample(*picture, width, height));
  return detail::as_handle<HANDLE>(detail::open_object(std::move(icon)));
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
  if (detail::injected_failure(testing::Call::GetIconInfo)) return 0;
  const auto found = detail::find_object<detail::Icon>(detail::handle_value(icon));
  if (!found) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return 0;
  }
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  info->fIcon = 1;
  // An icon's hot spot is its centre.
  info->xHotspot = static_cast<DWORD>(found->mask.width / 2);
  info->yHotspot =
      static_cast<DWORD>((found->colour ? found->mask.height : found->mask.height / 2) / 2);
  info->hbmMask = detail::as_handle<HBITMAP>(detail::open_object(found->mask));
  info->hbmColor =
      found->colour ? detail::as_handle<HBITMAP>(detail::open_object(*found->colour)) : nullptr;
  return 1;
}

BOOL DestroyIcon(HICON icon) {
  if (detail::close_object<detail::Icon>(detail::handle_value(icon))) return 1;
  SetLastError(ERROR_INVALID_CURSOR_HANDLE);
  return 0;
}

}  // namespace win32
