// The window's steady frame rate: the slowest frames that together take under 1 % of the run
// are left out, so one stall does not hide a smooth run, and many do.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/frame_stats.h"

namespace {

std::vector<float> frames(size_t count, float seconds, std::vector<float> extra = {}) {
    std::vector<float> out(count, seconds);
    out.insert(out.begin() + static_cast<long>(count / 2), extra.begin(), extra.end());
    return out;
}

TEST(SteadyFps, LeavesOutOnlyTheSlowestOnePercentOfTheTime) {
    struct Case {
        const char* what;
        std::vector<float> times;
        double steady;
    };
    const Case cases[] = {
        {"an even run", frames(600, 1.f / 60), 60},
        {"one stall in 10 s", frames(600, 1.f / 60, {0.05f}), 60},
        {"stalls over 1 % of the time", frames(600, 1.f / 60, {0.05f, 0.05f, 0.05f}), 20},
        {"a slow half", [] {
             auto t = frames(300, 1.f / 60);
             t.resize(600, 1.f / 30);
             return t;
         }(), 30},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(app::steady_fps(c.times), c.steady, 0.01) << c.what;
}

// The 5th percentile: the rate 95 % of the frames reach, whatever the order they came in.
TEST(LowFps, IsTheRateOfTheFrameAtTheSlowestTwentieth) {
    auto times = frames(95, 1.f / 60, {1.f / 20, 1.f / 20, 1.f / 20, 1.f / 20, 1.f / 20});
    EXPECT_NEAR(app::low_fps(times), 20, 0.01);  // five slow frames in a hundred
    EXPECT_NEAR(app::low_fps(frames(95, 1.f / 60, {1.f / 20, 1.f / 20, 1.f / 20, 1.f / 20})), 60, 0.01);  // four
    EXPECT_EQ(app::low_fps({}), 0);
}

}  // namespace
