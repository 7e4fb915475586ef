#include "engine/platform/threads.h"

#if !defined(__EMSCRIPTEN__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine::platform {

unsigned usable_cores() {
#if defined(__EMSCRIPTEN__)
    return 1;
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1u;
#endif
}

// Linux keeps a niceness per thread: PRIO_PROCESS with the thread's own id reaches it alone.
int thread_niceness() {
#if defined(__EMSCRIPTEN__)
    return 0;
#else
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
#endif
}

void set_thread_niceness([[maybe_unused]] int niceness) {
#if !defined(__EMSCRIPTEN__)
    // Refused only for a raise, which the game never asks for: the thread then runs as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
#endif
}

}  // namespace engine::platform
