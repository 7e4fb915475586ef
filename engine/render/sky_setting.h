#pragma once
// A place's own light: while an object bearing it is shown, the sky, the sun, the ambient and
// the haze are its (dusk over the lake, say) instead of the usual daylight.
#include "engine/core/listed.h"
#include "engine/core/math.h"
#include "engine/render/sky.h"

namespace engine {

class SceneManager;

class SkySetting : public Listed<SkySetting> {
    ENGINE_CLASS(SkySetting)
public:
    Color zenith = sky_look().zenith;
    Color horizon = sky_look().horizon;
    Color sun = sky_look().sun;
    Color ground_bounce = sky_look().ground_bounce;
    float sun_elevation = 35;  // degrees over the horizon
    float sun_azimuth = 145;   // degrees from +z towards +x
    float haze_start = sky_look().haze_start;
    float haze_end = sky_look().haze_end;

    SkyLook look() const;
};

// The light of what is shown: the first active SkySetting of the current scene (then of the
// objects kept across loads), else the usual daylight.
SkyLook current_sky(SceneManager& scenes);

}  // namespace engine
