// The opening's camera move: eased from its start to its end, facing the dog, then its calls
// and what it hides.
#include "game/dog/opening_shot.h"

#include "dog_fixture.h"

namespace dog_test {
namespace {

class Caller : public engine::Behaviour {
    ENGINE_CLASS(Caller)
public:
    // Counting the calls lets the test tell one call at the end of the move from a call repeated
    // in later frames.
    int calls = 0;
    void Called() { ++calls; }
};
// Registering the method under its name is what lets find_operation("Called") resolve it for the
// binding below.
ENGINE_REFLECT(Caller, engine::Behaviour) { r.operation("Called", &Caller::Called); }

TEST_F(DogTest, TheOpeningMovesOntoTheDogThenCallsAndHides) {
    GameObject& end = scene().create_object("End");
    end.transform().set_position({0, 3, -6});
    // The end pose looks at the same point as the focus object, so facing the dog and taking the
    // end's rotation agree when the move finishes.
    end.transform().set_rotation(engine::look_rotation(Vec3(0, 1.4f, 0) - Vec3(0, 3, -6)));
    GameObject& focus = scene().create_object("Focus");
    focus.transform().set_position({0, 1.4f, 0});
    GameObject& opening = scene().create_object("Opening");
    GameObject& cam = scene().create_object("View", &opening);
    cam.transform().set_position({20, 20, 30});
    Caller& target = scene().create_object("Target").add_component<Caller>();
    auto& shot = cam.add_component<game::OpeningShot>();
    shot.to = engine::weak(end.transform());
    shot.look = engine::weak(focus.transform());
    shot.seconds = 4;
    engine::ButtonBinding call;
    call.target = engine::weak(target.game_object());
    call.component = &Caller::static_class();
    call.operation = call.component->find_operation("Called");
    shot.on_end = {call};
    shot.hide_at_end = {engine::weak(opening)};

    run(2);
    // x goes from 20 to 0 over 4 seconds, so an easing that is symmetric in time is near 10 after
    // 2.
    const Vec3 half = cam.transform().position();
    EXPECT_NEAR(half.x, 10, 0.5f) << "halfway there at half time";
    const Vec3 ahead = cam.transform().forward(), to_dog = glm::normalize(Vec3(0, 1.4f, 0) - half);
    EXPECT_GT(glm::dot(ahead, to_dog), 0.999f) << "it keeps the dog in view";
    EXPECT_EQ(target.calls, 0);
    engine::Time::set_scale(0);
    // These 3 seconds on top of the first 2 would pass the 4 second mark if the move ignored the
    // time scale.
    run(3);
    EXPECT_EQ(target.calls, 0) << "the move runs on game time";
    engine::Time::set_scale(1);
    // Game time is now 2 + 2.1 = 4.1, just past the end. The camera sits under the object that
    // gets hidden, yet its final pose can still be read.
    run(2.1f);
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(opening.active_self());
    EXPECT_NEAR(glm::distance(cam.transform().position(), Vec3(0, 3, -6)), 0, 1e-3f);
    EXPECT_LT(engine::angle_between(cam.transform().rotation(), end.transform().rotation()), 0.1f);
}

}  // namespace
}  // namespace dog_test
