// The truck's engine, tyres and siren follow the drive.
#include "game/audio/truck_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        load_layer = &player("EngineLoad");
        tyre_sound = &player("Tyres");
        siren_sound = &player("Siren");
        auto& engine_script = engine_sound->game_object().add_component<game::EngineSound>();
        engine_script.vehicle = engine::weak(truck);
        engine_script.load_layer = engine::weak(*load_layer);
        engine = &engine_script;
        auto& tyres = tyre_sound->game_object().add_component<game::TyreSound>();
        tyres.body = engine::weak(body);
        tyres.vehicle = engine::weak(truck);
        siren_sound->game_object().add_component<game::SirenSound>();
        run(0.5f);
    }
    ~TruckSoundsTest() override {
        engine::Time::set_scale(1);
        engine::DrivingInput::reset_devices();
    }

    engine::AudioSource& player(const char* name) {
        auto& source = scene().create_object(name, &body->game_object()).add_component<engine::AudioSource>();
        source.clip = hum();
        source.set_loop(true);
        source.play();
        return source;
    }

    game::EngineSound* engine = nullptr;
    engine::AudioSource* engine_sound = nullptr;
    engine::AudioSource* load_layer = nullptr;
    engine::AudioSource* tyre_sound = nullptr;
    engine::AudioSource* siren_sound = nullptr;
};

// Full throttle from a standstill: the revs climb through each gear and fall back at every
// change up, over a range far wider than the old drone's.
TEST_F(TruckSoundsTest, EngineRevsClimbThroughTheGearsAndDropAtEachShift) {
    EXPECT_NEAR(engine_sound->pitch(), 1.f, 0.05f);  // idle: 45 Hz
    keys(true);
    struct Shift {
        float before, after;
    };
    std::vector<Shift> shifts;
    float highest = 0;
    for (int i = 0; i < 12 * 60; ++i) {
        const int gear = engine->gear();
        const float before = engine_sound->pitch();
        run(kFrame);
        highest = std::max(highest, engine_sound->pitch());
        if (engine->gear() == gear + 1) {
            run(0.15f);  // the glide down after the clutch
            shifts.push_back({before, engine_sound->pitch()});
        }
    }
    ASSERT_GE(shifts.size(), 3u) << "gears reached: " << engine->gear() + 1;
    for (const Shift& s : shifts) EXPECT_LT(s.after, s.before - 0.25f) << s.before;
    EXPECT_GT(highest, 2.6f);  // near the top of each gear: about 120 Hz and more
    EXPECT_LE(highest, 3.1f);  // never past 140 Hz
    // Under load the hard layer carries much of the sound; coasting, the soft one.
    EXPECT_GT(load_layer->gain(), 0.5f * engine_sound->gain());
    keys(false);
    run(1);
    EXPECT_LT(load_layer->gain(), 0.1f * engine_sound->gain());

    const float driving = engine_sound->pitch();
    engine::Time::set_scale(0.25f);  // sounds run in real time, so the glide does too
    run(0.5f);
    EXPECT_LT(engine_sound->pitch(), driving - 0.3f);
    EXPECT_GT(engine_sound->pitch(), 1.f);
}

// The tyres are quiet while they grip and squeal when they slide: sideways in a drift, or
// dragged by the handbrake at speed.
TEST_F(TruckSoundsTest, TyresSquealOnlyWhileTheySlide) {
    keys(true);
    float quiet = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        run(kFrame);
        quiet = std::max(quiet, tyre_sound->gain());
    }
    EXPECT_LT(quiet, 0.1f);  // pulling away straight

    engine::DrivingInput::set_keyboard({false, false, false, false, true});
    run(0.4f);
    EXPECT_GT(tyre_sound->gain(), 0.3f) << "speed " << truck->forward_speed();

    keys(false);
    body->set_velocity({0, 0, 0});
    run(1);
    EXPECT_LT(tyre_sound->gain(), 0.05f);
    const engine::Vec3 sideways = body->transform().right() * 9.f;
    for (int i = 0; i < 20; ++i) {
        body->set_velocity(sideways);
        run(kFrame);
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
