#pragma once

#include "shell/types/hooks.hpp"

namespace shell {

// What the shell does with a permission request once its answer is known.
enum class PermissionAction { allow, deny, leave_to_engine };

// Any value other than allow and deny leaves the request to the engine.
PermissionAction action_for(PermissionAnswer answer);

}  // namespace shell
