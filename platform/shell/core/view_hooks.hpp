#pragma once

#include <memory>
#include <string>

#include "shell/types/hooks.hpp"

namespace shell {

// What the shell keeps of a browser view besides the engine's object: the window that holds it and
// its hooks. Hooks are shared so a report in progress keeps its hook alive even when the view is
// closed from inside the hook.
struct ViewHooks {
  std::string window_label;
  std::shared_ptr<const PageLoadHook> page_load;
  std::shared_ptr<const PermissionRequestHook> permission_request;
};

}  // namespace shell
