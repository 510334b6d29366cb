#include "shell/core/engine_events.hpp"

namespace shell {

std::optional<PageLoadPhase> phase_for(LoadEvent event) {
  switch (event) {
    case LoadEvent::committed:
      return PageLoadPhase::started;
    case LoadEvent::finished:
      return PageLoadPhase::finished;
    case LoadEvent::started:
    case LoadEvent::redirected:
      return std::nullopt;
  }
  return std::nullopt;
}

PermissionAction action_for(PermissionAnswer answer) {
  switch (answer) {
    case PermissionAnswer::allow:
      return PermissionAction::allow;
    case PermissionAnswer::deny:
      return PermissionAction::deny;
    case PermissionAnswer::default_handling:
      return PermissionAction::leave_to_engine;
  }
  return PermissionAction::leave_to_engine;
}

PermissionRequestKind kind_of(const PermissionRequestDescription& request) {
  using Type = PermissionRequestDescription::Type;
  switch (request.type) {
    case Type::user_media:
      if (request.display) return PermissionRequestKind::other;
      if (request.video && !request.audio) return PermissionRequestKind::camera;
      if (request.audio && !request.video) return PermissionRequestKind::microphone;
      return PermissionRequestKind::other;
    case Type::geolocation:
      return PermissionRequestKind::geolocation;
    case Type::notifications:
      return PermissionRequestKind::notifications;
    case Type::clipboard:
      return PermissionRequestKind::clipboard_read;
    case Type::pointer_lock:
    case Type::device_info:
    case Type::media_key_system:
    case Type::website_data_access:
    case Type::missing_media_plugins:
    case Type::unknown:
      return PermissionRequestKind::other;
  }
  return PermissionRequestKind::other;
}

}  // namespace shell
