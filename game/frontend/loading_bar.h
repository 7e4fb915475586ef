#pragma once
// The splash of scene index 0: a bar that fills over loadingTime seconds of scaled time, its
// percentage, and the menu once the bar is full.
#include "engine/core/behaviour.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

class LoadingBar : public engine::Behaviour {
    ENGINE_CLASS(LoadingBar)
public:
    float loadingTime = 2.5f;  // seconds from empty to full; scene files may not set 0 or less
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::Text> percent;

    void first_frame() override;
    void frame() override;

private:
    bool ads1 = false;
    bool menu_requested_ = false;  // the menu is asked for once, not in every later frame
};

}  // namespace game
