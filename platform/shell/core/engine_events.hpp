#pragma once

#include <optional>

#include "shell/types/hooks.hpp"

// The mappings from what the engine raises to what the shell's hooks hear and what the shell
// answers the engine: load events to page-load phases, hook answers to permission actions, and
// permission requests to their kinds.
namespace shell {

// The engine's load events of a browser view, in the order a navigation passes them.
enum class LoadEvent { started, redirected, committed, finished };

// The phase a page-load hook hears for a load event: started once the new document is
// committed, finished when loading ends, failed loads included; none for the other events.
std::optional<PageLoadPhase> phase_for(LoadEvent event);

// What the shell does with a permission request once its answer is known.
enum class PermissionAction { allow, deny, leave_to_engine };

// Any value other than allow and deny leaves the request to the engine.
PermissionAction action_for(PermissionAnswer answer);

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
