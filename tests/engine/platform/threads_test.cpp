// The game's own threads: the cores they may use, and a background priority that stays with
// the thread that takes it.
#include "engine/platform/threads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>

namespace {

namespace platform = engine::platform;

TEST(Threads, UsableCoresFollowTheAffinityAndABackgroundThreadLowersOnlyItself) {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(platform::usable_cores(), static_cast<unsigned>(CPU_COUNT(&set)));

    const int frame = platform::thread_niceness();
    int background = frame;
    std::thread([&] {
        platform::set_thread_niceness(platform::thread_niceness() + platform::kBackgroundNiceness);
        background = platform::thread_niceness();
    }).join();
    EXPECT_EQ(background, std::min(frame + platform::kBackgroundNiceness, 19));
    EXPECT_EQ(platform::thread_niceness(), frame);  // the frame's thread keeps its priority
}

}  // namespace
