#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/types/hooks.hpp"

namespace example {

// Logs every page-load report to standard output as "page-load <phase> <address>" and, after a
// finished load, evaluates `script` in the page when one is given ("evaluate ok" or
// "evaluate failed: <error>").
std::unique_ptr<shell::PageLoadHook> make_logging_page_load_hook(std::optional<std::string> script);

// Answers every permission request with `answer` and logs it as
// "permission <kind> <top-level address> <answer>".
std::unique_ptr<shell::PermissionRequestHook> make_answering_permission_hook(
    shell::PermissionAnswer answer);

}  // namespace example
