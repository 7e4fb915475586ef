// A placed sound sits on the side of the view it comes from, and follows the camera.
#include "game/audio/stereo_pan.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class StereoPanTest : public test_support::EngineFixture {
protected:
    StereoPanTest() {
        engine::GameObject& view = scene().create_object("Camera");
        view.add_component<engine::Camera>();
        camera = &view.transform();
        engine::GameObject& thing = scene().create_object("Bark");
        source = &thing.add_component<engine::AudioSource>();
        thing.add_component<game::StereoPan>();
        where = &thing.transform();
    }
    engine::Transform* camera = nullptr;
    engine::Transform* where = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(StereoPanTest, ASoundIsPannedToTheSideOfTheViewItComesFrom) {
    struct Case {
        engine::Vec3 at;
        float low, high;
    };
    const Case cases[] = {
        {{-10, 0, 10}, -0.8f, -0.5f},  // ahead on the left
        {{10, 0, 10}, 0.5f, 0.8f},     // ahead on the right
        {{0, 0, 20}, -0.01f, 0.01f},   // straight ahead
        {{-8, 0, -8}, -0.8f, -0.5f},   // behind on the left is still left
        {{0.3f, 0, 0}, 0.f, 0.2f},     // at the ear: both speakers
    };
    for (const Case& c : cases) {
        where->set_position(c.at);
        step();
        EXPECT_GE(source->pan(), c.low) << c.at.x << "," << c.at.z;
        EXPECT_LE(source->pan(), c.high) << c.at.x << "," << c.at.z;
    }
    // The camera turns round: the same sound is now on the other side.
    where->set_position({-10, 0, 10});
    camera->set_rotation(engine::euler({0, 180, 0}));
    step();
    EXPECT_GT(source->pan(), 0.5f);
}

}  // namespace
