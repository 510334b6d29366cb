#pragma once

#include <glib.h>

namespace shell {

// Whether the engine answers a failed load with its error page for the failing address. It shows
// none for a load that was only called off: stopped, answered without content, turned into a
// download or taken over by a plug-in; the view then stays on the page it showed.
bool engine_shows_error_page(const GError* error);

}  // namespace shell
