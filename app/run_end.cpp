/*
 * Ends a release process without running destructors, after closing what still has to be written.
 */
#include "app/run_end.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/platform/run_state.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro; Clang answers through __has_feature.
#define SIRENHOUND_TEARS_DOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define SIRENHOUND_TEARS_DOWN 1
#endif
#endif
#if !defined(SIRENHOUND_TEARS_DOWN) && !defined(NDEBUG)
#define SIRENHOUND_TEARS_DOWN 1
#endif

namespace app {

void end_process_early([[maybe_unused]] int code) {
#ifndef SIRENHOUND_TEARS_DOWN
    // The reset comes before the flushes, so output it leaves in the buffers still gets out;
    // quick_exit does not flush them.
    if (engine::RunState::exists()) engine::RunState::current().reset();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::quick_exit(code);
#endif
}

}  // namespace app
