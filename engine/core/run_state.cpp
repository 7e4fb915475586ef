/*
 * Keeps an ordered list of reset callbacks and runs it front to back when the run is made, on
 * reset() and when the run ends. The engine's callbacks go in first and the top layer appends its
 * own. A file-level pointer marks the one live run for the static accessors.
 */
#include "engine/core/run_state.h"

#include <cassert>

#include "engine/audio/audio_listener.h"
#include "engine/platform/log.h"
#include "engine/platform/notice.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_settings.h"

namespace engine {

namespace {
RunState* current_run = nullptr;

void add_engine_pieces(RunState& run) {
    run.add(Time::reset);
    run.add(AudioListener::reset);
    run.add([] { Screen::set_size(Screen::kDefaultWidth, Screen::kDefaultHeight); });
    run.add(DrivingInput::reset_devices);
    run.add([] { VehicleSettings::tilt = VehicleSettings::wheel = false; });
    run.add(system::reset);
    run.add(notice::reset);
    run.add([] { random::seed(random::kDefaultSeed); });
    // The store saves what waits before the log closes, so a failure to save is still written.
    run.add(prefs::close);
    run.add(settings::reset);
    run.add([] {
        log::set_file("");
        log::clear();
    });
}
}  // namespace

RunState::RunState(Layer top_layer) {
    assert(!current_run && "one run at a time");
    // Set before the layer and the resets run, so they can already use current().
    current_run = this;
    add_engine_pieces(*this);
    if (top_layer) top_layer(*this);
    reset();
}

RunState::~RunState() {
    reset();
    // Cleared last, as the final resets may still call current().
    current_run = nullptr;
}

// Only stores the callback: one added after construction first runs at the next reset() or at the
// run's end.
void RunState::add(Reset reset) { resets_.push_back(std::move(reset)); }

void RunState::reset() {
    // A callback must not call add() here: growing the vector would invalidate this loop's
    // iterators.
    for (const Reset& r : resets_) r();
}

RunState& RunState::current() {
    // Needs a live run; code that may run outside one can ask exists() first.
    assert(current_run && "no run state");
    return *current_run;
}

bool RunState::exists() { return current_run != nullptr; }

}  // namespace engine
