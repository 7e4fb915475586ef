#pragma once
// What a line of sight meets among the things drawn: each visible renderer whose mesh is box
// like, as its bounding box placed by its transform. The chase camera uses it so it never ends
// up inside a wall, a gate or a banner, whether or not they have colliders.
#include <optional>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class SceneManager;

struct RenderHit {
    float distance = 0;  // from the segment's start
    GameObject* object = nullptr;
};

// The nearest box along the segment from `from` to `to`, leaving out `ignore` and everything
// above or below it in its hierarchy. A segment that starts inside a box hits it at 0.
std::optional<RenderHit> first_renderer_hit(SceneManager& scenes, const Vec3& from, const Vec3& to,
                                            const GameObject* ignore = nullptr);

// Where a segment enters a box given by its local bounds and placement: the fraction 0..1
// along the segment, or nothing.
std::optional<float> segment_enters_box(const Mat4& placement, const Vec3& lo, const Vec3& hi, const Vec3& from,
                                        const Vec3& to);

}  // namespace engine
