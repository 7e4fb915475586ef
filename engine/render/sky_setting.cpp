/*
 * Declares the fields of a place's light with their ranges, turns them into a SkyLook and picks
 * the one that lights the view. current_sky falls back to sky_look() when no scene has an active
 * setting.
 */
#include "engine/render/sky_setting.h"

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/core/world_limits.h"

namespace engine {

ENGINE_REFLECT(SkySetting, Component) {
    // An elevation of 90 would put the sun straight up, where add_patch's cross product with the
    // up axis has no length to normalize.
    r.field("zenith", &SkySetting::zenith)
        .range(NumberRange::from(0, 1))
        .field("horizon", &SkySetting::horizon)
        .range(NumberRange::from(0, 1))
        .field("sun", &SkySetting::sun)
        .range(NumberRange::from(0, 1))
        .field("ground_bounce", &SkySetting::ground_bounce)
        .range(NumberRange::from(0, 1))
        .field("sun_elevation", &SkySetting::sun_elevation)
        .range(NumberRange::between(1, 89))
        .field("sun_azimuth", &SkySetting::sun_azimuth)
        .range(NumberRange::within(limits::kAngle))
        .field("haze_start", &SkySetting::haze_start)
        .range(NumberRange::positive(limits::kDistance))
        .field("haze_end", &SkySetting::haze_end)
        .range(NumberRange::positive(limits::kDistance));
}

SkyLook SkySetting::look() const {
    SkyLook s;
    s.zenith = zenith;
    s.horizon = horizon;
    s.sun = sun;
    s.ground_bounce = ground_bounce;
    const float e = glm::radians(sun_elevation), a = glm::radians(sun_azimuth);
    // The default 35 and 145 degrees give about (0.47, 0.57, -0.67), the usual daylight's
    // direction.
    s.to_sun = {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
    // Haze never starts beyond its end, even if the fields are set that way round.
    s.haze_start = std::min(haze_start, haze_end);
    s.haze_end = haze_end;
    return s;
}

SkyLook current_sky(SceneManager& scenes) {
    for (Scene* scene : scenes.scenes())
        for (const SkySetting* setting : SkySetting::active_ones(*scene)) return setting->look();
    return sky_look();
}

}  // namespace engine
