/*
 * Turns rotations into angles in degrees and back. euler() and euler_angles() must keep the same
 * order of axes, and the angle helpers take the short way round the circle.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat angle_axis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

Quat euler(const Vec3& d) {
    return angle_axis(d.y, {0, 1, 0}) * angle_axis(d.x, {1, 0, 0}) * angle_axis(d.z, {0, 0, 1});
}

Vec3 euler_angles(const Quat& q) {
    // Inverse of euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    const float x = std::asin(sx);
    float y, z;
    // Near 90 degrees of pitch, y and z turn about the same line and only their combination can be
    // read, so z becomes 0: euler({90, 30, 10}) reads back as about {90, 20, 0}.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // With the default up, both cases give +x as right.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1) * glm::sign(f.y), f);  // looking straight up or down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float yaw_of(const Quat& q) {
    const Vec3 f = q * kForward;
    if (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f) return euler_angles(q).y;
    float yaw = glm::degrees(std::atan2(f.x, f.z));
    return yaw < 0 ? yaw + 360.f : yaw;
}

float delta_angle(float from, float to) {
    // fmod keeps the sign: 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

float lerp_angle(float from, float to, float t) {
    return from + delta_angle(from, to) * std::clamp(t, 0.f, 1.f);
}

float angle_between(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
    // domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

}  // namespace engine
