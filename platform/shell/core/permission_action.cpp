#include "shell/core/permission_action.hpp"

namespace shell {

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

}  // namespace shell
