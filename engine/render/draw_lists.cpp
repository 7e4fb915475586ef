#include "engine/render/draw_lists.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/repeat_batch.h"
#include "engine/render/sky.h"
#include "engine/render/sky_setting.h"
#include "engine/render/static_batch.h"

namespace engine {

namespace {
// The six planes of the view volume (normals inward), from the combined view-projection.
struct Frustum {
    Vec4 planes[6];
};

Frustum frustum_of(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    Frustum f;
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

// Whether a bounding sphere in the world touches the view volume.
bool in_view(const Frustum& f, const Sphere& s) {
    for (const auto& p : f.planes)
        if (glm::dot(Vec3(p), s.centre) + p.w < -s.radius) return false;
    return true;
}

class Collector {
public:
    Collector(DrawLists& out, const Mat4& view_proj) : out_(out), frustum_(frustum_of(view_proj)) {}

    // False when the whole mesh is out of view.
    bool add(const Mat4& model, const Material* m, const std::shared_ptr<Mesh>& mesh) {
        const Sphere whole = mesh->bounds().sphere().placed(model);
        if (!in_view(frustum_, whole)) return false;
        const int indices = static_cast<int>(mesh->index_count());
        if (mesh->parts.empty() || m->surface != Surface::Solid) {
            add_run(model, m, mesh, whole.centre, 0, indices);
            return true;
        }
        // Cells in view that follow one another in the index list are drawn as one run; a cell
        // beyond kFineDetailReach as its far part.
        std::uint32_t start = 0, end = 0;
        bool open = false;
        Vec3 run_centre{0};  // its first cell's, as far as the draw order goes
        for (const Mesh::Part& p : mesh->parts) {
            const Sphere part = p.box.sphere().placed(model);
            if (!in_view(frustum_, part)) continue;
            const bool far = glm::distance(part.centre, out_.eye) - part.radius > kFineDetailReach;
            const Mesh::Run& r = far ? p.far : p.near;
            const std::uint32_t from = r.first, to = r.first + r.count;
            if (from == to) continue;
            if (open && from == end) {
                end = to;
                continue;
            }
            if (open) add_run(model, m, mesh, run_centre, static_cast<int>(start), static_cast<int>(end - start));
            open = true;
            start = from;
            end = to;
            run_centre = part.centre;
        }
        if (open) add_run(model, m, mesh, run_centre, static_cast<int>(start), static_cast<int>(end - start));
        return true;
    }

private:
    void add_run(const Mat4& model, const Material* m, const std::shared_ptr<Mesh>& mesh, const Vec3& centre,
                 int first, int count) {
        auto& list = m->surface != Surface::Solid ? out_.surfaces : m->color.a < 1 ? out_.clear : out_.opaque;
        list.push_back(DrawItem{model, m, mesh, glm::distance(centre, out_.eye), first, count});
    }

    DrawLists& out_;
    Frustum frustum_;
};

}  // namespace

int DrawLists::draws() const {
    return static_cast<int>(opaque.size() + surfaces.size() + clear.size() + shadows.size()) + (sky ? 2 : 0);
}

DrawLists collect(SceneManager& scenes, float aspect, const ShadowProbe& shadow_of) {
    DrawLists out;
    const Camera* camera = Camera::active(scenes);
    out.camera = camera;
    out.look = current_sky(scenes);
    out.backdrop = !camera ? Color{0.1f, 0.1f, 0.12f, 1} : camera->sky ? out.look.horizon : camera->clear_color;
    if (!camera) return out;
    out.sky = camera->sky;
    out.projection = camera->projection_matrix(aspect);
    out.view = camera->view_matrix();
    out.eye = camera->transform().position();
    Collector collector(out, out.projection * out.view);
    for (Scene* scene : scenes.scenes()) {
        const size_t scene_opaque = out.opaque.size();
        const auto& sorted = scene->extension<StaticBatches>().sort(Renderer::active_ones(*scene));
        for (const StaticBatch* b : sorted.batches) {
            collector.add(Mat4(1), b->material.get(), b->mesh);
            if (b->shadows) collector.add(Mat4(1), b->shadow_material.get(), b->shadows);
        }
        for (Renderer* r : sorted.single) {
            const GameObject& obj = r->game_object();
            const Mat4 model = obj.transform().local_to_world();
            if (!collector.add(model, r->shared_material().get(), r->mesh) || !shadow_of) continue;
            if (glm::distance(Vec3(model[3]), out.eye) < kShadowReach)
                if (auto s = shadow_of(obj, *r->mesh)) out.shadows.push_back(*s);
        }
        scene->extension<RepeatBatches>().fold(out.opaque, scene_opaque);
    }
    auto nearest_first = [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; };
    auto farthest_first = [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; };
    // Grounds after what stands on them: a software renderer shades a pixel only once the depth
    // test passes, and a ground's detail costs far more a pixel than the flat colour of the
    // props, walls and trucks that hide most of it.
    std::sort(out.opaque.begin(), out.opaque.end(), [&](const DrawItem& a, const DrawItem& b) {
        const bool ground_a = a.material->ground != Ground::None, ground_b = b.material->ground != Ground::None;
        return ground_a != ground_b ? ground_b : nearest_first(a, b);
    });
    std::sort(out.clear.begin(), out.clear.end(), farthest_first);
    std::sort(out.surfaces.begin(), out.surfaces.end(), [&](const DrawItem& a, const DrawItem& b) {
        return a.material->surface != b.material->surface ? a.material->surface == Surface::Water : farthest_first(a, b);
    });
    return out;
}

}  // namespace engine
