#pragma once
// Vector maths shared by the engine and the scripts: x right, y up, z forward, degrees.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kWorldUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation of `degrees` about a unit axis. A positive angle about y turns +z towards +x,
// about x turns +z towards -y, about z turns +x towards +y.
Quat angle_axis(float degrees, const Vec3& axis);
// Rotation from angles about x, y and z: z is applied first, then x, then y.
Quat euler(const Vec3& degrees);
Vec3 euler_angles(const Quat& q);
// The rotation whose forward axis points along `forward`, with `up` as reference.
Quat look_rotation(const Vec3& forward, const Vec3& up = kWorldUp);
// Heading of a rotation's forward axis about world y, in degrees.
float yaw_of(const Quat& q);
// Shortest signed difference from `from` to `to`, wrapped into -180..180.
float delta_angle(float from, float to);
// Angle interpolation that goes the short way round; t is clamped to 0..1.
float lerp_angle(float from, float to, float t);
float angle_between(const Quat& a, const Quat& b);

}  // namespace engine
