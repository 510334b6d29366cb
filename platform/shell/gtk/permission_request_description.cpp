#include "shell/gtk/permission_request_description.hpp"

namespace shell {

namespace {

PermissionRequestDescription of_type(PermissionRequestDescription::Type type) {
  PermissionRequestDescription description;
  description.type = type;
  return description;
}

}  // namespace

PermissionRequestDescription describe_permission_request(WebKitPermissionRequest* request) {
  using Type = PermissionRequestDescription::Type;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    return {.type = Type::user_media,
            .audio = webkit_user_media_permission_is_for_audio_device(media) != FALSE,
            .video = webkit_user_media_permission_is_for_video_device(media) != FALSE,
            .display = webkit_user_media_permission_is_for_display_device(media) != FALSE};
  }
  if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return of_type(Type::geolocation);
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return of_type(Type::notifications);
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return of_type(Type::clipboard);
  if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request)) return of_type(Type::pointer_lock);
  if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) return of_type(Type::device_info);
  if (WEBKIT_IS_MEDIA_KEY_SYSTEM_PERMISSION_REQUEST(request))
    return of_type(Type::media_key_system);
  if (WEBKIT_IS_WEBSITE_DATA_ACCESS_PERMISSION_REQUEST(request)) {
    return of_type(Type::website_data_access);
  }
  if (WEBKIT_IS_INSTALL_MISSING_MEDIA_PLUGINS_PERMISSION_REQUEST(request)) {
    return of_type(Type::missing_media_plugins);
  }
  return of_type(Type::unknown);
}

}  // namespace shell
