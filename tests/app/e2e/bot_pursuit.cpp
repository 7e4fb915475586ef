#include "bot_pursuit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace bot {

namespace {

constexpr float kPi = 3.14159265358979f;
float radians(float deg) { return deg * kPi / 180.f; }
float degrees(float rad) { return rad * 180.f / kPi; }

// Shortest signed turn from `from` to `to`, -180..180.
float turn_between(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

float bearing(const Point& from, const Point& to) { return degrees(std::atan2(to.x - from.x, to.z - from.z)); }
float distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far to search ahead of the current segment for the truck's nearest point: a cut corner
// must not skip a hairpin's far leg.
constexpr float kTrackWindow = 40;
// Rolling this fast or faster the bot brakes to slow down; below it a held "down" reverses.
constexpr float kBrakeOnlyAbove = 2;
constexpr float kWideHeadingError = 45;
constexpr float kWideHeadingSpeed = 8;

}  // namespace

RouteFollower::RouteFollower(std::vector<Point> route, Chassis chassis, DriverTuning tuning)
    : chassis_(chassis), tuning_(tuning) {
    for (const Point& p : route)
        if (points_.empty() || distance(points_.back(), p) > 0.5f) points_.push_back(p);
    if (points_.empty()) points_.push_back({});
    if (points_.size() == 1) points_.push_back({points_[0].x, points_[0].z + 1});
    cumulative_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + distance(points_[i - 1], points_[i]));
}

float RouteFollower::heading_at(float s) const {
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    size_t seg = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
    seg = std::min(seg, points_.size() - 2);
    return bearing(points_[seg], points_[seg + 1]);
}

Point RouteFollower::point_at(float s) const {
    if (s <= 0) return points_.front();
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    const size_t seg = std::min(static_cast<size_t>(it - cumulative_.begin()) - 1, points_.size() - 2);
    const Point& a = points_[seg];
    const Point& b = points_[seg + 1];
    const float len = cumulative_[seg + 1] - cumulative_[seg];
    const float t = (s - cumulative_[seg]) / len;  // past 1 on the last segment: straight on
    return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

float RouteFollower::speed_limit(float s, float horizon) const {
    const float brake = tuning_.planning_brake * chassis_.brake_deceleration;
    const float half = tuning_.turn_window / 2;
    float limit = chassis_.top_speed;
    for (float d = 0; d <= horizon; d += 2) {
        const float turn = std::abs(turn_between(heading_at(s + d - half), heading_at(s + d + half)));
        if (turn < 1) continue;
        const float radius = tuning_.turn_window / radians(turn);
        const float corner = std::sqrt(tuning_.lateral_grip * radius);
        limit = std::min(limit, std::sqrt(corner * corner + 2 * brake * d));
    }
    return limit;
}

void RouteFollower::track(const Point& at) {
    float best = std::numeric_limits<float>::max();
    for (size_t seg = segment_; seg + 1 < points_.size(); ++seg) {
        if (cumulative_[seg] > progress_ + kTrackWindow && seg > segment_) break;
        const Point& a = points_[seg];
        const Point& b = points_[seg + 1];
        const float len = cumulative_[seg + 1] - cumulative_[seg];
        float t = ((at.x - a.x) * (b.x - a.x) + (at.z - a.z) * (b.z - a.z)) / (len * len);
        const bool last = seg + 2 == points_.size();
        t = std::max(t, 0.f);
        if (!last) t = std::min(t, 1.f);
        const Point foot{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
        const float d = distance(at, foot);
        if (d < best) {
            best = d;
            segment_ = seg;
            progress_ = cumulative_[seg] + t * len;
        }
    }
    off_line_ = best;
}

float RouteFollower::steer_lock(float speed) const {
    const float t = std::clamp(std::abs(speed) / std::max(chassis_.top_speed, 0.1f), 0.f, 1.f);
    return chassis_.max_steer_angle + (chassis_.top_speed_steer_angle - chassis_.max_steer_angle) * t;
}

// The pure-pursuit arc through the look-ahead point, as a wheel angle.
float RouteFollower::wheel_target(const Pose& pose, float look_ahead) const {
    const Point goal = point_at(progress_ + look_ahead);
    const float alpha = radians(turn_between(pose.yaw, bearing(pose.at, goal)));
    const float reach = std::max(distance(pose.at, goal), 1.f);
    return degrees(std::atan(2 * chassis_.wheelbase * std::sin(alpha) / reach));
}

float RouteFollower::turn_wheels(int key, float speed, float dt) const {
    const float step = chassis_.steer_speed * dt;
    return wheels_ + std::clamp(key * steer_lock(speed) - wheels_, -step, step);
}

// No key, or the key towards the target (-1 left, 1 right): whichever wheel angle over the
// next decision, added to the error so far, comes nearer the target. The taps then average out
// to a partial lock. The wheels turn towards full lock while a key is held and back to
// straight while none is.
int RouteFollower::steer_key(float target_angle, float speed, float dt) {
    int best_key = 0;
    float best_miss = std::numeric_limits<float>::max();
    for (int key : {0, target_angle > 0 ? 1 : -1}) {
        const float mean_angle = (wheels_ + turn_wheels(key, speed, dt)) / 2;
        const float miss = std::abs(steer_error_ + (mean_angle - target_angle) * dt);
        if (miss < best_miss - 1e-6f) {
            best_miss = miss;
            best_key = key;
        }
    }
    const float next = turn_wheels(best_key, speed, dt);
    // Bounded, so that a long stretch at full lock does not leave a debt to pay back.
    const float bound = chassis_.steer_speed * dt * dt;
    steer_error_ = std::clamp(steer_error_ + ((wheels_ + next) / 2 - target_angle) * dt, -bound, bound);
    wheels_ = next;
    return best_key;
}

Keys RouteFollower::decide(const Pose& pose, float dt) {
    track(pose.at);
    const float speed = pose.speed;
    const float look_ahead = std::clamp(tuning_.min_look_ahead + tuning_.look_ahead_per_speed * std::abs(speed),
                                        tuning_.min_look_ahead, tuning_.max_look_ahead);
    const float alpha = turn_between(pose.yaw, bearing(pose.at, point_at(progress_ + look_ahead)));
    Keys keys;

    if (backing_off_ > 0) {
        // Backing up turns the nose the other way: steer away from the target.
        backing_off_ -= dt;
        keys.down = true;
        keys.left = last_alpha_ > 0;
        keys.right = !keys.left;
        wheels_ = turn_wheels(keys.right ? 1 : -1, speed, dt);
        steer_error_ = 0;
        return keys;
    }

    const int key = steer_key(wheel_target(pose, look_ahead), speed, dt);
    keys.left = key < 0;
    keys.right = key > 0;

    const float brake = tuning_.planning_brake * chassis_.brake_deceleration;
    const float horizon = chassis_.top_speed * chassis_.top_speed / (2 * brake) + tuning_.turn_window;
    float wanted = speed_limit(progress_, horizon);
    wanted *= std::clamp(1 - (off_line_ - tuning_.off_line_ease) / 10, 0.35f, 1.f);
    if (std::abs(alpha) > kWideHeadingError) wanted = std::min(wanted, kWideHeadingSpeed);
    if (speed < wanted - 0.3f) keys.up = true;
    else if (speed > wanted + 1 && speed > kBrakeOnlyAbove) keys.down = true;

    standing_ = keys.up && std::abs(speed) < tuning_.stuck_speed ? standing_ + dt : 0;
    if (standing_ > tuning_.stuck_after) {
        standing_ = 0;
        backing_off_ = tuning_.back_off_for;
        last_alpha_ = alpha;
    }
    return keys;
}

}  // namespace bot
