#pragma once
// What the console's "state" tells of the vehicle package: each driven vehicle's speed, the
// actions it drives with and its wheels, and the global steering flags with the tilt.
#include "app/automation/session.h"

namespace app::automation {

// Every active vehicle of the loaded scenes: `object`, `speed`, `throttle`, `brake`, `steer`,
// `handbrake`, and `wheels` (front left, front right, rear left, rear right) with `grounded`,
// `skidding`, `grip`, `steering` (degrees) and `suspension`.
json vehicles_state(Session& s);
// The steering flags: `wheel`, `tilt`, the `source` steering now (buttons, wheel, tilt) and the
// tilt's steer value (null without a tilt sensor).
json steering_state(Session& s);

}  // namespace app::automation
