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
bool related(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}
}  // namespace

std::optional<float> segment_enters_box(const Mat4& placement, const Vec3& lo, const Vec3& hi, const Vec3& from,
                                        const Vec3& to) {
    const Mat4 inv = glm::inverse(placement);
    const Vec3 a(inv * Vec4(from, 1)), b(inv * Vec4(to, 1));
    const Vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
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
    return enter;
}

std::optional<RenderHit> first_renderer_hit(SceneManager& scenes, const Vec3& from, const Vec3& to,
                                            const GameObject* ignore) {
    std::optional<RenderHit> best;
    const float length = glm::distance(from, to);
    for (Scene* scene : scenes.scenes()) {
        for (Renderer* r : Renderer::active_ones(*scene)) {
            if (!r->visible() || !r->mesh->box_like || r->mesh->vertices.empty()) continue;
            GameObject& obj = r->game_object();
            if (ignore && related(&obj, ignore)) continue;
            const auto t = segment_enters_box(obj.transform().local_to_world(), r->mesh->bounds_min(),
                                              r->mesh->bounds_max(), from, to);
            if (t && (!best || *t * length < best->distance)) best = RenderHit{*t * length, &obj};
        }
    }
    return best;
}

}  // namespace engine
