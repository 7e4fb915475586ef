// The truck's engine, tyres and siren follow the drive.
#include "game/audio/truck_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/time/clock.h"
#include "tests/engine/vehicle/vehicle_fixture.h"

namespace {

// Checks that three looping sounds attached to the truck follow its motion and the time scale.
// Each test drives the truck or changes the scale, runs for a while, and reads the pitch or gain
// the scripts have set on their sources. The sounds glide to their new values, so the checks come
// after a run and use ranges.
std::shared_ptr<engine::AudioClip> hum() {
    auto c = std::make_shared<engine::AudioClip>();
    c->sample_rate = 1000;
    c->set_samples(std::vector<float>(1000, 0.1f));
    return c;
}

class TruckSoundsTest : public vehicle_test::VehicleTest {
protected:
    TruckSoundsTest() {
        engine_.add_module<engine::Mixer>();
        engine_sound = &player("Engine");
        tyre_sound = &player("Tyres");
        siren_sound = &player("Siren");
        engine_sound->game_object().add_component<game::EngineSound>().vehicle = engine::weak(truck);
        tyre_sound->game_object().add_component<game::TyreSound>().body = engine::weak(body);
        siren_sound->game_object().add_component<game::SirenSound>();
        // Gives the truck and the gains half a second to settle before a test takes its first
        // reading.
        run(0.5f);
    }
    // The time scale is global, so it is put back here even when a test ends early.
    ~TruckSoundsTest() override { engine::Time::set_scale(1); }

    engine::AudioSource& player(const char* name) {
        auto& source = scene().create_object(name, &body->game_object()).add_component<engine::AudioSource>();
        source.clip = hum();
        source.set_loop(true);
        source.play();
        return source;
    }

    engine::AudioSource* engine_sound = nullptr;
    engine::AudioSource* tyre_sound = nullptr;
    engine::AudioSource* siren_sound = nullptr;
};

TEST_F(TruckSoundsTest, EnginePitchAndLoadFollowSpeedAndASlowShowGlidesItDown) {
    EXPECT_NEAR(engine_sound->pitch(), 1.f, 0.05f);  // idle: 45 Hz
    const float idle_gain = engine_sound->gain();
    keys(true);
    run(6);
    const float driving = engine_sound->pitch();
    EXPECT_GT(truck->forward_speed(), 10.f);
    EXPECT_GT(driving, 1.8f);
    // Pitch is relative to the 45 Hz idle, and 140 / 45 is about 3.1.
    EXPECT_LE(driving, 3.1f);  // never past 140 Hz
    EXPECT_GT(engine_sound->gain(), idle_gain);

    engine::Time::set_scale(0.25f);  // sounds run in real time, so the glide does too
    run(0.5f);
    EXPECT_LT(engine_sound->pitch(), driving - 0.3f);
    EXPECT_GT(engine_sound->pitch(), 1.f);
}

TEST_F(TruckSoundsTest, TyresSquealOnlyWhileTheTruckSlidesSideways) {
    keys(true);
    run(3);
    EXPECT_LT(tyre_sound->gain(), 0.1f);
    keys(false);
    // Taken once, so the push keeps its direction even if the truck turns during the slide.
    const engine::Vec3 sideways = body->transform().right() * 9.f;
    for (int i = 0; i < 20; ++i) {
        // Set again each frame to hold the slide at 9 for all 20 frames, a third of a second.
        body->set_velocity(sideways);
        run(1.f / 60);
    }
    EXPECT_GT(tyre_sound->gain(), 0.6f);
}

TEST_F(TruckSoundsTest, TheSirenWailsThroughASlowMotionShowOnly) {
    EXPECT_LT(siren_sound->gain(), 0.01f);
    engine::Time::set_scale(0.25f);
    run(1.5f);
    EXPECT_GT(siren_sound->gain(), 0.9f);
    // Zero is also below normal speed, so a script testing only for a scale under 1 would go on
    // wailing here.
    engine::Time::set_scale(0);  // the pause panel is no show
    run(2);
    EXPECT_LT(siren_sound->gain(), 0.05f);
}

}  // namespace
