#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/engine_events.hpp"

namespace shell {

// What the user is asked to allow when a permission request is left to the shell's own handling.
// Finer than the hooks' kinds: camera and microphone together, or the screen, are asked as such.
enum class PromptedPermission {
  camera,
  microphone,
  camera_and_microphone,
  screen,
  location,
  notifications,
  clipboard,
};

// The permission a request asks the user about, or none for the kinds the engine decides by
// itself (pointer lock, device lists, media keys, storage access, media plugins).
std::optional<PromptedPermission> prompted_permission_for(
    const PermissionRequestDescription& request);

// The permission's word in the file of remembered answers, and back.
std::string_view stored_name(PromptedPermission permission);
std::optional<PromptedPermission> permission_named(std::string_view name);

// "<origin> wants to use your microphone", and the like.
std::string permission_prompt_text(std::string_view origin, PromptedPermission permission);

}  // namespace shell
