#pragma once

#include "shell/types/hooks.hpp"

namespace shell {

// A permission request as the engine raises it, reduced to what decides its kind.
struct PermissionRequestDescription {
  enum class Type {
    user_media,
    geolocation,
    notifications,
    clipboard,
    pointer_lock,
    device_info,
    media_key_system,
    website_data_access,
    missing_media_plugins,
    unknown,
  };
  Type type = Type::unknown;
  // For user media: which devices the page asks for.
  bool audio = false;
  bool video = false;
  bool display = false;
};

// The kind a permission hook sees. A user-media request is camera only when it asks for video
// alone and microphone only when it asks for audio alone: granting a request for both, or for the
// screen, as a camera request would grant more than the hook decided on.
PermissionRequestKind kind_of(const PermissionRequestDescription& request);

}  // namespace shell
