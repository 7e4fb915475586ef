/*
 * Finds the nearest drawn box along a segment by walking the active renderers of every scene. Each
 * candidate passes cheap filters first, then a bounding sphere test, and only the rest reach the
 * exact box test. That test works in the box's local space and returns a fraction, which is scaled
 * by the segment's length to compare hits.
 */
#include "engine/render/render_query.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
// Walks up the parents from both ends, so an object counts as related to itself, its ancestors and
// its descendants, but not to its siblings.
bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Whether the segment misses a sphere: most renderers are far from a short line of sight, and
// this spares them the matrix inverse of the exact test.
bool misses(const Sphere& s, const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    const float len2 = glm::dot(d, d);
    // Clamping keeps the closest point on the segment; a zero-length segment is tested as the
    // point `from`.
    const float t = len2 > 0 ? std::clamp(glm::dot(s.centre - from, d) / len2, 0.f, 1.f) : 0.f;
    return glm::distance(from + d * t, s.centre) > s.radius;
}
}  // namespace

std::optional<float> segment_enters_box(const Mat4& placement, const Vec3& lo, const Vec3& hi, const Vec3& from,
                                        const Vec3& to) {
    const Mat4 inv = glm::inverse(placement);
    const Vec3 a(inv * Vec4(from, 1)), b(inv * Vec4(to, 1));
    const Vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so the start alone decides.
        if (std::abs(d[i]) < 1e-7f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    // For faces at -1 and 1 and a local path from -5 to 5, this is 0.4; over a world length of 10
    // the hit is at 4.
    return enter;
}

std::optional<RenderHit> first_renderer_hit(SceneManager& scenes, const Vec3& from, const Vec3& to,
                                            const GameObject* ignore) {
    std::optional<RenderHit> best;
    const float length = glm::distance(from, to);
    for (Scene* scene : scenes.scenes()) {
        for (Renderer* r : Renderer::active_ones(*scene)) {
            // visible() must come first, as it proves the mesh is not null.
            if (!r->visible() || !r->mesh->box_like || r->mesh->vertices.empty()) continue;
            GameObject& obj = r->game_object();
            if (ignore && related(&obj, ignore)) continue;
            const Mesh::Box& box = r->mesh->bounds();
            const Mat4 placement = obj.transform().local_to_world();
            if (misses(box.sphere().placed(placement), from, to)) continue;
            const auto t = segment_enters_box(placement, box.lo, box.hi, from, to);
            if (t && (!best || *t * length < best->distance)) best = RenderHit{*t * length, &obj};
        }
    }
    return best;
}

}  // namespace engine
