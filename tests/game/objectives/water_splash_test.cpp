// A body that falls into the lake splashes where it went in and sinks slowly; out of the
// water again, it is as it was.
#include "game/objectives/water_splash.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace {

class WaterSplashTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    WaterSplashTest() {
        engine_.add_module<engine::Mixer>();
        engine_.scenes().set_build_list({{"Lake", {}}});
        engine_.scenes().load_now(0);
        engine::Scene& s = *engine_.scenes().current();

        engine::GameObject& lake = s.create_object("LakeSurface");
        lake.transform().set_position({0, -2.5f, 0});
        auto& surface = lake.add_component<engine::BoxCollider>();
        surface.size = {200, 1, 200};
        surface.is_trigger = true;
        water = &lake.add_component<game::WaterSplash>();
        engine::GameObject& sound_object = s.create_object("SplashSound", &lake);
        sound = &sound_object.add_component<engine::AudioSource>();
        sound->clip = std::make_shared<engine::AudioClip>();
        sound->clip->set_samples(std::vector<float>(22050, 0.2f));
        water->sound = engine::weak(*sound);
        spray = &s.create_object("Spray", &lake);
        for (int k = 0; k < 6; ++k) s.create_object("Drop", spray);
        spray->set_active(false);
        water->spray = engine::weak(*spray);

        engine::GameObject& truck = s.create_object("Truck");
        truck.transform().set_position({30, 3, 40});
        truck.add_component<engine::BoxCollider>().size = {2, 1.2f, 4.6f};
        body = &truck.add_component<engine::Rigidbody>();
        body->set_mass(1400);
        body->set_drag(0.05f);
    }
    void run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine_.run_frame(kFrame);
    }
    // Frames until `done` holds; false when it never does within `seconds`.
    bool run_until(const std::function<bool()>& done, float seconds) {
        for (int i = 0, n = int(seconds / kFrame); i < n; ++i) {
            engine_.run_frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    engine::Engine engine_;
    game::WaterSplash* water = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::GameObject* spray = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(WaterSplashTest, ABodyFallingInSplashesWhereItWentInAndSinksSlowly) {
    ASSERT_TRUE(run_until([&] { return water->holds(*body); }, 3));
    const float falling = -body->velocity().y;
    EXPECT_GT(falling, 5.f);
    EXPECT_TRUE(sound->is_playing());
    EXPECT_TRUE(spray->active_self());
    const engine::Vec3 at = spray->transform().position();
    EXPECT_NEAR(at.x, 30, 0.1f);
    EXPECT_NEAR(at.z, 40, 0.1f);
    EXPECT_FLOAT_EQ(at.y, -2.5f);  // on the water line

    // The drops fly out round the body and up.
    run(0.3f);
    for (size_t k = 0; k < spray->child_count(); ++k) {
        const engine::Vec3 drop = spray->child(k)->transform().local_position();
        EXPECT_GT(std::hypot(drop.x, drop.z), 1.6f) << k;
        EXPECT_GT(drop.y, 0.5f) << k;
    }
    // The water holds the fall back to a slow sink.
    EXPECT_LT(-body->velocity().y, 1.f);
    EXPECT_GT(-body->velocity().y, 0.1f);
    run(1.5f);
    EXPECT_FALSE(spray->active_self());  // the spray has fallen back

    // Put back on the road (a continue): its own drag again, and a second fall splashes anew.
    body->place({30, 3, 40}, engine::Quat(1, 0, 0, 0));
    run(kFrame);
    EXPECT_FALSE(water->holds(*body));
    EXPECT_FLOAT_EQ(body->drag(), 0.05f);
    sound->stop();
    ASSERT_TRUE(run_until([&] { return water->holds(*body); }, 3));
    EXPECT_TRUE(sound->is_playing());
}

}  // namespace
