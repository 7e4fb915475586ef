#include "game/audio/volume_setting.h"

#include "engine/audio/output_volumes.h"

namespace game {

namespace {
namespace volumes = engine::output_volumes;
engine::Mixer::Channel channel(bool music) { return music ? engine::Mixer::Channel::Music : engine::Mixer::Channel::Effects; }
}  // namespace

void VolumeSetting::frame() {
    const int now = volumes::get(channel(music));
    if (now == shown_) return;
    shown_ = now;
    if (value) value->text = std::to_string(now);
    if (bar) bar->set_normalized_value(static_cast<float>(now) / 100);
}

// A panel shown during a frame starts its scripts only in the next one: the row shows its
// volume at once instead of the scene file's for a frame.
void VolumeSetting::activity_changed(bool active) {
    if (active) frame();
}

void VolumeSetting::louder() { volumes::set(channel(music), volumes::get(channel(music)) + volumes::kStep); }

void VolumeSetting::softer() { volumes::set(channel(music), volumes::get(channel(music)) - volumes::kStep); }

ENGINE_REFLECT(VolumeSetting, engine::Behaviour) {
    r.field("music", &VolumeSetting::music)
        .field("value", &VolumeSetting::value)
        .field("bar", &VolumeSetting::bar)
        .operation("louder", &VolumeSetting::louder)
        .operation("softer", &VolumeSetting::softer);
}

}  // namespace game
