#include "engine/render/quality_choice.h"

#include "engine/platform/run_state.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen_settings.h"

namespace engine::quality {

namespace {
constexpr const char* kMultisampling = "multisampling";
constexpr const char* kGroundDetail = "ground_detail";

int meaningful(int multisampling) { return multisampling == 0 || multisampling == 1 ? multisampling : kAuto; }

bool shown = false;
const RunState::Piece piece{RunState::kModules, [] { shown = false; }};
}  // namespace

Choice chosen() {
    Choice c;
    c.multisampling = meaningful(prefs::has_key(kMultisampling) ? prefs::get_int(kMultisampling)
                                                                : settings::display_multisampling());
    c.ground_detail = prefs::has_key(kGroundDetail) ? prefs::get_int(kGroundDetail) != 0 : settings::display_ground_detail();
    return c;
}

void choose(const Choice& c) {
    prefs::set_int(kMultisampling, meaningful(c.multisampling));
    prefs::set_int(kGroundDetail, c.ground_detail ? 1 : 0);
}

bool multisampled(const Choice& c, bool software_renderer) {
    return c.multisampling == kAuto ? !software_renderer : c.multisampling == 1;
}

void report_multisampled(bool on) { shown = on; }
bool shown_multisampled() { return shown; }

}  // namespace engine::quality
