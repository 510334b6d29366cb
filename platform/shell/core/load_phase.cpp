#include "shell/core/load_phase.hpp"

namespace shell {

std::optional<PageLoadPhase> phase_for(LoadEvent event) {
  switch (event) {
    case LoadEvent::committed:
      return PageLoadPhase::started;
    case LoadEvent::finished:
      return PageLoadPhase::finished;
    case LoadEvent::started:
    case LoadEvent::redirected:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace shell
