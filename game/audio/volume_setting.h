#pragma once
// A row of the settings panel: the music's or the effects' volume, 0 to 100, a step down and a
// step up, heard at once and kept for the next run.
#include "engine/core/behaviour.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class VolumeSetting : public engine::Behaviour {
    ENGINE_CLASS(VolumeSetting)
public:
    bool music = false;                // else the effects
    engine::Ref<engine::Text> value;   // "80"
    engine::Ref<engine::Slider> bar;   // its fill shows the volume

    void frame() override;
    void louder();
    void softer();

protected:
    void activity_changed(bool active) override;

private:
    int shown_ = -1;
};

}  // namespace game
