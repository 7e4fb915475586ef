#pragma once
// How a run's process ends once its last frame is done. Everything a player keeps is on disk by
// then: each store write is committed as it is made and each record line flushed as it is
// written. What is left is closed here by the run's reset (the store saves what still waits,
// the log closes). A release build then ends the process at once and lets the system take the
// memory, threads, scenes and GL objects, which would cost a tenth of a second to take apart;
// a debug or sanitizer build returns and tears everything down, so the leak check sees it all.
namespace app {

// Returns only in the builds that tear down.
void end_process_early(int code);

}  // namespace app
