// The countdown of the driving phase and the steering mode it applies every frame.
#include <cmath>
#include <cstdio>

#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/gameplay/game_controller.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
constexpr const char* kTimeUp = "Time's up";

// A button without a picture is left as it is.
void set_button_sprite(engine::Button& button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* image = button.picture()) image->sprite = sprite;
}
}  // namespace

std::string GameController::format_countdown(float seconds) {
    // The last frame can overshoot below zero; the clock never shows a negative time.
    if (seconds < 0) seconds = 0;
    // Both parts round down: 125.9 gives 2 and 5, shown as 02:05. At 0.5 the text already reads
    // 00:00 although the clock still runs.
    const int minutes = static_cast<int>(std::floor(seconds / 60.f));
    const int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
    return buf;
}

void GameController::frame() {
    // While starttime is false nothing below runs, the steering mode included; START_game sets it.
    if (!starttime) return;
    Game_timing -= engine::Time::delta();
    if (engine::Text* text = timer_text.get()) text->text = format_countdown(Game_timing);  // past zero shows 00:00
    if (Game_timing <= 0) {
        Game_timing = 0;
        // Stops the clock so that the failure is raised once: the next frame returns at the top.
        starttime = false;
        if (GameController* controller = gc.get()) {
            // The reason has to go in before Fail_lvl, because record_fail_reason ignores it once
            // an end panel shows.
            controller->record_fail_reason(kTimeUp);
            controller->Fail_lvl();
        }
    }
    apply_steering_mode();
}

// Reads the stored mode on each call, so btn_pressed only has to store it. Mode 0 clears both
// vehicle flags and mode 1 sets wheel; another value leaves the sprite and the flags as they were.
void GameController::apply_steering_mode() {
    const std::int32_t mode = engine::prefs::get_int(keys::ControllerType);
    engine::Button* button = steer_btn.get();
    if (mode == 0) {
        if (button && !btnss.empty()) set_button_sprite(*button, btnss[0]);
        engine::VehicleSettings::wheel = false;
        engine::VehicleSettings::tilt = false;
    } else if (mode == 1) {
        if (button && btnss.size() > 1) set_button_sprite(*button, btnss[1]);
        engine::VehicleSettings::tilt = false;
        engine::VehicleSettings::wheel = true;
    }
}

// Goes by isPressed, not by the stored mode: from false, the first press stores 0 and the second
// stores 1. The vehicle flags change only when apply_steering_mode next runs.
void GameController::btn_pressed() {
    const bool was_pressed = isPressed;
    isPressed = !isPressed;
    engine::Button* button = steer_btn.get();
    if (was_pressed) {
        if (button && btnss.size() > 1) set_button_sprite(*button, btnss[1]);
        engine::prefs::set_int(keys::ControllerType, 1);
    } else {
        if (button && !btnss.empty()) set_button_sprite(*button, btnss[0]);
        engine::prefs::set_int(keys::ControllerType, 0);
    }
}

}  // namespace game
