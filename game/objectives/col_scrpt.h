#pragma once
// The truck's mission trigger: turns the truck's contacts with the level's tagged volumes into
// failure, the final approach, completion, checkpoints, collapsing walls and two slow-motion
// camera shows. Every show ends with a delayed call of its own, in scaled time.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "game/state/shared_state.h"

namespace game {

class colScrpt : public engine::Behaviour {
    ENGINE_CLASS(colScrpt)
public:
    engine::Ref<engine::GameObject> Main_cam;
    // Child 1: the view of the body-camera show; child 2: the view of the final approach.
    engine::Ref<engine::GameObject> BodyCam;
    engine::Ref<engine::AudioSource> Checkpoint_Sound;
    // Helicopter rig with a lootatcar script; child 0 is the helicopter view.
    engine::Ref<engine::GameObject> heli;
    // One final-destination object per level, entry level - 1.
    std::vector<engine::Ref<engine::GameObject>> final_dest;

    // The checkpoint the truck reached last; reads as empty once its scene is gone.
    static inline engine::Weak<engine::Transform>& LastCheckpoint = state::LastCheckpoint;

    void first_frame() override;
    void on_contact(engine::Collider& other) override;

    void carStop();
    void Final_Camprocess();
    void complete_func();
    void backkDrv();
    void heli_off();
    // Bound to scene events only.
    void btn_sound();
    void comp_delay();
    void back2lvl();

private:
    void set_look_at_enabled(bool on);
};

}  // namespace game
