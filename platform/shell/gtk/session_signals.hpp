#pragma once

namespace shell {

// The session ends by SIGTERM or SIGHUP, and the process then exits 0 at once. From the moment
// the program is loaded until this call a handler of its own does that; this call hands the two
// signals to the event loop on the calling thread, which ends the process the same way.
void hand_session_end_to_loop();

}  // namespace shell
