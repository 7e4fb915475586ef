#pragma once
// The machine as the game's own threads see it: how many cores this process may use, and a
// lower priority for work in the background, so that it takes what the frame leaves.
namespace engine::platform {

// The cores the process may run on (its affinity), at least 1: a process pinned to two cores of
// a large machine has two, whatever the machine has.
unsigned usable_cores();

// How far below the frame background work runs: on a core they share, a busy frame takes about
// three quarters of the time and the work the rest, and all of it once the frame waits.
inline constexpr int kBackgroundNiceness = 5;

// The calling thread's niceness (0 for the main thread), and sets it; a thread can only lower
// its own priority. Both are no-ops in a build without threads.
int thread_niceness();
void set_thread_niceness(int niceness);

}  // namespace engine::platform
