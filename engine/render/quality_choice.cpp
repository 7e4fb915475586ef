/*
 * Settles an effect in two stages: a stored or file value is first reduced to 0, 1 or kAuto, and
 * on() makes that a yes or no once the kind of renderer is known.
 */
#include "engine/render/quality_choice.h"

#include "engine/platform/run_state.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen_settings.h"

namespace engine::quality {

namespace {
constexpr const char* kMultisampling = "multisampling";
constexpr const char* kGroundDetail = "ground_detail";

int meaningful(int effect) { return effect == 0 || effect == 1 ? effect : kAuto; }

// The key's presence decides, not its value: a stored 5 gives kAuto even where the file says 0.
int stored_or(const char* key, int file) { return meaningful(prefs::has_key(key) ? prefs::get_int(key) : file); }

bool shown = false;
const RunState::Piece piece{RunState::kModules, [] { shown = false; }};
}  // namespace

Choice chosen() {
    Choice c;
    c.multisampling = stored_or(kMultisampling, settings::display_multisampling());
    c.ground_detail = stored_or(kGroundDetail, settings::display_ground_detail());
    return c;
}

void choose(const Choice& c) {
    // Filtered on writing too, so the store receives only 0, 1 or kAuto.
    prefs::set_int(kMultisampling, meaningful(c.multisampling));
    prefs::set_int(kGroundDetail, meaningful(c.ground_detail));
}

bool on(int effect, bool software_renderer) { return effect == kAuto ? !software_renderer : effect == 1; }

void report_multisampled(bool on) { shown = on; }
bool shown_multisampled() { return shown; }

}  // namespace engine::quality
