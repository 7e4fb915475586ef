/*
 * Checks frame pacing without real waiting: the pacer reads and sleeps on FakeClock's t, so a
 * frame adds its work, lets the pacer move t on, and records the time it came out.
 */
#include "app/window/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that moves only when the game works or sleeps.
struct FakeClock {
    double t = 0;
    std::vector<double> shown;  // when each frame was let through
    app::FramePacer pacer(double fps) {
        // Both lambdas hold this, so the clock must outlive its pacer.
        return app::FramePacer(fps, [this] { return t; }, [this](double s) { t += s; });
    }
    void frame(app::FramePacer& p, double work) {
        t += work;
        p.wait();
        shown.push_back(t);
    }
};

TEST(FramePacer, HoldsTheRateLetsASlowFrameThroughAndDoesNotCatchUpInABurst) {
    FakeClock clock;
    app::FramePacer pacer = clock.pacer(50);
    // At 50 frames a second the step is 0.02 s. The 0.1 s frame comes out late at 0.142, and the
    // next waits until 0.162, a full step after it.
    for (double work : {0.002, 0.002, 0.002, 0.1, 0.002, 0.002}) clock.frame(pacer, work);
    const std::vector<double> want = {0.002, 0.022, 0.042, 0.142, 0.162, 0.182};
    ASSERT_EQ(clock.shown.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(clock.shown[i], want[i], 1e-9) << i;
}

TEST(FramePacer, NoCapNeverSleepsAndTheCapFollowsTheSettingOrTheDisplay) {
    FakeClock clock;
    app::FramePacer pacer = clock.pacer(0);
    for (int i = 0; i < 3; ++i) clock.frame(pacer, 0.001);
    EXPECT_NEAR(clock.t, 0.003, 1e-12);
    struct Case {
        int setting, display_hz;
        double cap;
    };
    for (const Case& c : {Case{-1, 144, 144}, Case{-1, 0, 60}, Case{0, 144, 0}, Case{30, 144, 30}})
        EXPECT_EQ(app::frame_cap(c.setting, c.display_hz), c.cap) << c.setting << " at " << c.display_hz << " Hz";
}

}  // namespace
