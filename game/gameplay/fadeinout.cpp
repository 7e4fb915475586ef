/*
 * Runs the opacity of one overlay image as a coroutine and switches the overlay object on and off.
 * Each fade first stops the routines already running here, so a new fade replaces an unfinished
 * one instead of both writing the alpha. Visibility and alpha are separate: a fade neither shows
 * nor hides the object.
 */
#include "game/gameplay/fadeinout.h"

#include <algorithm>

#include "engine/time/clock.h"
#include "game/gameplay/game_controller.h"

namespace game {

void fadeinout::first_frame() { instance = engine::weak(this); }

void fadeinout::object_open() { show(Image_object, true); }

void fadeinout::object_close() { show(Image_object, false); }

void fadeinout::fade_in() {
    stop_routines();
    start_routine(fade(0.f, 1.f, 2.f));
}

void fadeinout::Fade_out() {
    stop_routines();
    start_routine(fade(1.f, 0.f, 1.f));
}

void fadeinout::comp_delay() {
    if (GameController* controller = GameController::gc.get()) controller->Complete_lvl();
}

// Linear opacity change over `seconds` of scaled time; stands still while time is stopped.
engine::Routine fadeinout::fade(float from, float to, float seconds) {
    auto set_alpha = [this](float a) {
        if (engine::Image* image = ImageFade.get()) {
            // The whole colour is copied and written back, so the image keeps its tint and only
            // the alpha changes.
            engine::Color c = image->color;
            c.a = a;
            image->color = c;
        }
    };
    set_alpha(from);
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::next_frame();
        elapsed += engine::Time::delta();
        // With fade(1, 0, 1) and frames of 0.4 s the alpha runs 1, 0.6, 0.2; the third frame
        // reaches 1.2, which min caps at 1, so the fade ends exactly on 0.
        set_alpha(from + (to - from) * std::min(elapsed / seconds, 1.f));
    }
}

ENGINE_REFLECT(fadeinout, engine::Behaviour) {
    r.field("ImageFade", &fadeinout::ImageFade)
        .field("Image_object", &fadeinout::Image_object)
        .operation("object_open", &fadeinout::object_open)
        .operation("object_close", &fadeinout::object_close)
        .operation("fade_in", &fadeinout::fade_in)
        .operation("Fade_out", &fadeinout::Fade_out)
        .operation("comp_delay", &fadeinout::comp_delay);
}

}  // namespace game
