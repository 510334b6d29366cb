#pragma once

#include "shell/types/access_authority.hpp"

namespace tolvane::context {

// The access-control data of the shell's core host-command families: the full catalogue of
// their permissions and default groups, with nothing granted. Every resolved table is empty and
// the application brings no manifest of its own, so pages may call no host command.
shell::AccessAuthority build_access_authority();

}  // namespace tolvane::context
