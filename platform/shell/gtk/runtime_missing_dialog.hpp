#pragma once

namespace shell {

// Tells the user that no browser engine could be found and where to get one; returns once the
// user has closed the dialog.
void show_runtime_missing_dialog();

}  // namespace shell
