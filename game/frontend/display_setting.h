#pragma once
// A row of the settings panel's display column: fullscreen, vsync or the 3D view's multisampling
// on and off, or the frame-rate cap, the 3D view's resolution scale or the grounds' detail
// stepping through its choices, the value on the row's button. The window follows at its next frame; the
// vsync row also shows when the display's driver refuses it. Rows this platform cannot set are
// left out of the column.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class DisplaySetting : public engine::Behaviour {
    ENGINE_CLASS(DisplaySetting)
public:
    // "fullscreen", "vsync", "frame_cap", "render_scale", "multisampling" or "ground_detail"
    std::string what;
    engine::Ref<engine::Text> value;  // "ON", "OFF", "60", "DISPLAY", "NONE", "AUTO", "90%"
    engine::Ref<engine::GameObject> refused;  // shown while the driver refuses what the row asks
    // The column's distance between rows, in canvas units (on a wide and on a tall screen): a row
    // the platform cannot set is left out, and each row under it moves up by this much.
    float row_step = 0;
    float tall_row_step = 0;

    void scene_loaded() override;
    void frame() override { show(); }
    void change();

protected:
    void activity_changed(bool active) override;

private:
    void show();
};

}  // namespace game
