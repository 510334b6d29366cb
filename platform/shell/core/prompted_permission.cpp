#include "shell/core/prompted_permission.hpp"

#include <array>
#include <utility>

namespace shell {
namespace {

struct PermissionWords {
  PromptedPermission permission;
  std::string_view stored;
  std::string_view request;  // what the origin "wants to" do
};

constexpr std::array<PermissionWords, 7> words{{
    {PromptedPermission::camera, "camera", "use your camera"},
    {PromptedPermission::microphone, "microphone", "use your microphone"},
    {PromptedPermission::camera_and_microphone, "camera-and-microphone",
     "use your camera and microphone"},
    {PromptedPermission::screen, "screen", "share your screen"},
    {PromptedPermission::location, "location", "know your location"},
    {PromptedPermission::notifications, "notifications", "show notifications"},
    {PromptedPermission::clipboard, "clipboard", "see text and images copied to the clipboard"},
}};

const PermissionWords& words_of(PromptedPermission permission) {
  for (const PermissionWords& entry : words) {
    if (entry.permission == permission) return entry;
  }
  std::unreachable();
}

}  // namespace

std::optional<PromptedPermission> prompted_permission_for(
    const PermissionRequestDescription& request) {
  using Type = PermissionRequestDescription::Type;
  switch (request.type) {
    case Type::user_media:
      if (request.display) return PromptedPermission::screen;
      if (request.audio && request.video) return PromptedPermission::camera_and_microphone;
      if (request.video) return PromptedPermission::camera;
      if (request.audio) return PromptedPermission::microphone;
      return std::nullopt;
    case Type::geolocation:
      return PromptedPermission::location;
    case Type::notifications:
      return PromptedPermission::notifications;
    case Type::clipboard:
      return PromptedPermission::clipboard;
    case Type::pointer_lock:
    case Type::device_info:
    case Type::media_key_system:
    case Type::website_data_access:
    case Type::missing_media_plugins:
    case Type::unknown:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string_view stored_name(PromptedPermission permission) {
  return words_of(permission).stored;
}

std::optional<PromptedPermission> permission_named(std::string_view name) {
  for (const PermissionWords& entry : words) {
    if (entry.stored == name) return entry.permission;
  }
  return std::nullopt;
}

std::string permission_prompt_text(std::string_view origin, PromptedPermission permission) {
  return std::string(origin) + " wants to " + std::string(words_of(permission).request);
}

}  // namespace shell
