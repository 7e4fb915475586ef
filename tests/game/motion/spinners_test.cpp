/*
 * Checks scripts that turn their object at a steady rate. Each case loads a fresh scene with one
 * object carrying the script, made by its class name, steps it for a second of real time and
 * compares the rotation with one built from the listed turns. Rates are in degrees per second and
 * shrink with the time scale.
 */
#include "game/motion/spinners.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/core/reflection.h"
#include "motion_fixture.h"

namespace motion_test {
namespace {

using engine::Quat;

class SpinnerTest : public MotionTest {
protected:
    // An object carrying the named script, made the way a scene file makes it.
    engine::Transform& spinner(const char* script, Quat start = Quat(1, 0, 0, 0)) {
        engine::Transform* t = nullptr;
        load([&](Scene& s) {
            GameObject& o = place(s, "Spinner", {0, 0, 0});
            o.transform().set_rotation(start);
            const engine::ClassInfo* type = engine::ClassDB::find(script);
            ASSERT_NE(type, nullptr) << script;
            o.attach(type->create());
            t = &o.transform();
        });
        return *t;
    }
};

// Compares two turned axes, which together fix a rotation. Comparing components would fail for q
// and -q, which are the same rotation.
void expect_same_rotation(const Quat& got, const Quat& want) {
    expect_near(got * engine::kForward, want * engine::kForward, 1e-3f);
    expect_near(got * engine::kRight, want * engine::kRight, 1e-3f);
}

TEST_F(SpinnerTest, PitchesAHundredDegreesASecondAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        engine::Transform& t = spinner("rotatescript3");
        step(fps, 1.f / fps);
        // Running fps frames of 1/fps seconds makes one second at each rate, so the total is 100
        // degrees whether a frame turns 3.33 degrees or 0.69.
        const float a = glm::radians(100.f);
        expect_near(t.forward(), {0, -std::sin(a), std::cos(a)}, 1e-4f);  // +z turns towards -y
    }
}

TEST_F(SpinnerTest, SpinAboutOwnAxesFollowsTheTimeScale) {
    struct Turn {
        float rate;
        Vec3 axis;
    };
    struct Case {
        const char* script;
        std::vector<Turn> turns;  // per frame, in order, about the axes left by the previous turn
    };
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const std::vector<Case> cases = {
        {"rotatescript", {{-10, z}}},
        {"rotatescript1", {{-4000, z}}},
        {"rotatescript2", {{1500, y}}},
        {"rotatescript3", {{100, x}}},
        {"RotateFlareHolder", {{-60, y}, {-30, x}, {-12, z}}},
        {"Turntable", {{12, y}}},
        {"playersmootroutation", {}},
    };
    const Quat start = engine::euler({20, 40, 0});
    for (float scale : {1.f, 0.5f, 0.f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.script) + " at scale " + std::to_string(scale));
            engine::Transform& t = spinner(c.script, start);
            const Quat stored = t.rotation();
            engine::Time::set_scale(scale);
            step(60);
            // Multiplying on the right turns about the object's own axes. Turns about different
            // axes do not commute, so they are repeated frame by frame, not summed:
            // RotateFlareHolder makes -1, -0.5 and -0.2 degrees a frame at full scale.
            Quat want = start;
            for (int frame = 0; frame < 60; ++frame)
                for (const Turn& turn : c.turns) want = want * engine::angle_axis(turn.rate * kFrame * scale, turn.axis);
            expect_same_rotation(t.rotation(), want);
            // A script without turns must leave the rotation exactly equal, not just near.
            if (c.turns.empty()) {
                EXPECT_EQ(t.rotation(), stored);
            }
        }
    }
}

}  // namespace
}  // namespace motion_test
