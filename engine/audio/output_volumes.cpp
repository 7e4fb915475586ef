/*
 * Works out each channel's volume as a whole number from 0 to 100 and hands it to the mixer as an
 * amplitude from 0 to 1. A choice in the preference store wins over the settings file, and the
 * file's own default stands in for a value out of range. set stores a choice and passes it on;
 * apply brings a mixer up to date with both channels.
 */
#include "engine/audio/output_volumes.h"

#include <algorithm>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/prefs/prefs.h"

namespace engine::output_volumes {

namespace {
using engine::settings::Setting;
constexpr int kMax = 100;

const Setting<int> music_setting{"audio.music_volume", kMax, "the music's volume before the player sets one, 0 to 100"};
const Setting<int> effects_setting{"audio.effects_volume", kMax,
                                   "the effects' volume before the player sets one, 0 to 100"};

struct Channel {
    const Setting<int>& setting;
    const char* stored;  // the player's choice in the preference store
};

Channel channel_of(Mixer::Channel c) {
    return c == Mixer::Channel::Music ? Channel{music_setting, "music_volume"} : Channel{effects_setting, "effects_volume"};
}

// The file's volume, or the default when it is out of range (then logged, when `report`).
int from_settings(const Setting<int>& setting, bool report) {
    const int v = setting();
    if (v >= 0 && v <= kMax) return v;
    if (report)
        log::error("Setting " + setting.path() + ": " + std::to_string(v) + " is not from 0 to 100; its default stays (" +
                   std::to_string(setting.fallback()) + ")");
    return setting.fallback();
}

int volume_of(Mixer::Channel c, bool report) {
    const Channel ch = channel_of(c);
    // Clamped on reading too, as the store may hold a number that set did not write.
    if (prefs::has_key(ch.stored)) return std::clamp(prefs::get_int(ch.stored), 0, kMax);
    return from_settings(ch.setting, report);
}

// The cast comes before the division, so 50 gives 0.5 where whole numbers would give 0.
float amplitude(int volume) { return static_cast<float>(volume) / kMax; }
}  // namespace

int get(Mixer::Channel c) { return volume_of(c, false); }

void set(Mixer::Channel c, int volume) {
    volume = std::clamp(volume, 0, kMax);
    prefs::set_int(channel_of(c).stored, volume);
    // With no mixer running the choice is only stored, and apply picks it up later.
    if (Mixer* m = Mixer::current()) m->set_channel_volume(c, amplitude(volume));
}

void apply(Mixer& mixer) {
    for (Mixer::Channel c : {Mixer::Channel::Music, Mixer::Channel::Effects}) {
        from_settings(channel_of(c).setting, true);  // a bad file is told of even under a choice
        // Asked without reporting, so a bad value is logged once per channel.
        mixer.set_channel_volume(c, amplitude(volume_of(c, false)));
    }
}

}  // namespace engine::output_volumes
