#pragma once

#include <optional>

#include "shell/types/hooks.hpp"

namespace shell {

// The engine's load events of a browser view, in the order a navigation passes them.
enum class LoadEvent { started, redirected, committed, finished };

// The phase a page-load hook hears for a load event: started once the new document is
// committed, finished when loading ends, failed loads included; none for the other events.
std::optional<PageLoadPhase> phase_for(LoadEvent event);

}  // namespace shell
