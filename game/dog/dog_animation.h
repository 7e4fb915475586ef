#pragma once
// The dog model's animation states, chosen from its animator's parameters: standing (a slow
// tail wag and breathing), walking ("speed" not 0: a trot of the legs with a body bob, run
// backwards for a backward walk), jumping ("jump": legs stretched fore and aft, nose and tail
// up) and defusing ("defuse": nose down at the bomb, front legs bent, a quick wag). A change of
// state blends over about a fifth of a second. Everything runs on the animator's own clock, so
// it follows the time scale and the playback speed, and freezes with them.
//
// The parts are the model's children, placed at the joints of their breed each frame.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace game {

// Angles in degrees about the part's own x axis (positive swings a leg backwards, tips a nose
// down), lifts in units.
struct DogPose {
    float body_lift = 0, body_pitch = 0;
    float head_pitch = 0;
    float tail_yaw = 0, tail_pitch = 0;
    std::array<float, 4> legs{};  // front left, front right, back left, back right
};

class DogAnimation : public engine::Behaviour {
    ENGINE_CLASS(DogAnimation)
public:
    enum class State { Standing, Walking, Jumping, Defusing };

    int breed = 0;
    engine::Ref<engine::GameObject> body, head, tail;
    std::vector<engine::Ref<engine::GameObject>> legs;

    void scene_loaded() override { place_parts(); }
    void late_frame() override;

    State state() const;
    const DogPose& pose() const { return shown_; }

    // The pose a state aims for at a point of its cycle; `stride` is the walk's input (-1..1)
    // and `clock` the animator's time, for the tail.
    static DogPose target(State state, float cycle, float stride, double clock);

private:
    void place_parts();

    DogPose shown_;
    float cycle_ = 0;  // walk cycle, radians
    double last_clock_ = 0;
};

}  // namespace game
