#pragma once
// The bot's driver: follows a route of ground points with the four driving keys alone, as a
// player on a keyboard would. Pure pursuit towards a point a speed-dependent distance ahead
// on the route; the wheels' finite turning rate is modelled so that tapping the steering keys
// holds a partial lock. Speed eases off before sharp turns and when far off the line; a truck
// that stands still against something backs off for a moment and goes on.
#include <cstddef>
#include <vector>

namespace bot {

// A point on the ground: world x and z.
struct Point {
    float x = 0, z = 0;
};

struct Pose {
    Point at;
    float yaw = 0;    // degrees; 0 faces +z, 90 faces +x
    float speed = 0;  // along the truck's forward axis, units per second
};

// What the bot knows of the truck (the VehicleController's fields).
struct Chassis {
    float top_speed = 25;
    float max_steer_angle = 32;
    float top_speed_steer_angle = 9;
    float steer_speed = 150;
    float wheelbase = 2.8f;
    float brake_deceleration = 14;
};

struct Keys {
    bool up = false, down = false, left = false, right = false;
    bool operator==(const Keys&) const = default;
};

struct DriverTuning {
    float min_look_ahead = 6;
    float look_ahead_per_speed = 0.6f;  // seconds of travel
    float max_look_ahead = 20;
    float lateral_grip = 7;       // m/s^2 the bot allows itself in a turn
    float planning_brake = 0.6f;  // share of the brake deceleration it plans with
    float turn_window = 10;       // length over which the route's turning is measured
    float off_line_ease = 3;      // units off the line before easing off
    float stuck_speed = 0.8f;
    float stuck_after = 1.5f;     // seconds of game time standing still with the throttle on
    float back_off_for = 1.2f;
};

class RouteFollower {
public:
    RouteFollower(std::vector<Point> route, Chassis chassis, DriverTuning tuning = {});

    // The keys to hold for the next `dt` seconds of game time.
    Keys decide(const Pose& pose, float dt);

    // Distance along the route of the truck's nearest point; past the end once it is through.
    float progress() const { return progress_; }
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    // Distance from the truck to the route at the last decision.
    float off_line() const { return off_line_; }
    bool backing_off() const { return backing_off_ > 0; }

    // Pieces of the decision, for tests.
    Point point_at(float s) const;                     // past the end: straight on
    float speed_limit(float s, float horizon) const;  // fastest speed at s for the turns ahead
    float heading_at(float s) const;                  // degrees, of the segment holding s

private:
    void track(const Point& at);
    float wheel_target(const Pose& pose, float look_ahead) const;
    float steer_lock(float speed) const;
    float turn_wheels(int key, float speed, float dt) const;
    int steer_key(float target_angle, float speed, float dt);

    std::vector<Point> points_;
    std::vector<float> cumulative_;  // distance along the route at each point
    Chassis chassis_;
    DriverTuning tuning_;
    size_t segment_ = 0;
    float progress_ = 0;
    float off_line_ = 0;
    float wheels_ = 0;       // modelled wheel angle, degrees
    float steer_error_ = 0;  // wheel angle missed so far, degree-seconds
    float standing_ = 0;
    float backing_off_ = 0;
    float last_alpha_ = 0;
};

}  // namespace bot
