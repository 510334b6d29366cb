#pragma once

namespace shell {

// Whether the calling thread is the process's first one, the thread main runs on.
bool on_process_main_thread();

}  // namespace shell
