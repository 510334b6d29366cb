#pragma once

#include <webkit2/webkit2.h>

#include "shell/core/engine_events.hpp"

namespace shell {

// What the engine's request object says about the kind of a permission request.
PermissionRequestDescription describe_permission_request(WebKitPermissionRequest* request);

}  // namespace shell
