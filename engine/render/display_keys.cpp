/*
 * When key_down reports F11, flips fullscreen and stores the whole Choice back, vsync and cap
 * included.
 */
#include "engine/render/display_keys.h"

#include "engine/input/input.h"
#include "engine/render/display_choice.h"

namespace engine::display {

void DisplayKeys::input(Engine&) {
    if (!Input::get().key_down(Key::F11)) return;
    Choice c = chosen();
    c.fullscreen = !c.fullscreen;
    choose(c);
}

}  // namespace engine::display
