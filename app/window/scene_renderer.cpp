#include "app/window/scene_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/window/gpu_cache.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/core/assets.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sky.h"
#include "engine/render/static_batch.h"
#include "engine/time/clock.h"

namespace app {

namespace {
constexpr float kShadowReach = 120;  // farther bodies cast no shadow: too small to see

// The six planes of the view volume (normals inward), from the combined view-projection.
struct Frustum {
    engine::Vec4 planes[6];
};

Frustum frustum_of(const engine::Mat4& m) {
    const engine::Mat4 t = glm::transpose(m);
    Frustum f;
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    for (auto& p : f.planes) p /= glm::length(engine::Vec3(p));
    return f;
}

// Whether a bounding sphere in the world touches the view volume: things out of sight cost no
// draw call, which matters on a software renderer.
bool in_view(const Frustum& f, const engine::Sphere& s) {
    for (const auto& p : f.planes)
        if (glm::dot(engine::Vec3(p), s.centre) + p.w < -s.radius) return false;
    return true;
}

// A soft dark disc on the ground under a body, as wide as its mesh: it stays on the road when
// the truck jumps, and grows fainter and smaller the higher the body is.
using Shadow = SceneRenderer::Shadow;

std::optional<Shadow> shadow_under(const engine::GameObject& obj, const engine::Mesh& mesh) {
    const engine::Vec3 lo = mesh.bounds_min(), hi = mesh.bounds_max();
    const engine::Vec3 scale = obj.transform().local_scale();
    const engine::Vec3 pos = obj.transform().position();
    const auto* world = obj.scene().find_extension<engine::PhysicsWorld>();
    if (!world) return std::nullopt;
    constexpr float kReach = 30;
    const float bottom = pos.y + lo.y * scale.y;
    engine::RaycastHit hit;
    if (!world->raycast({pos.x, bottom + 0.3f, pos.z}, {0, -1, 0}, kReach, hit)) return std::nullopt;
    const float above = std::max(bottom - hit.point.y, 0.f);
    const float fade = std::clamp(1.f - above / 10.f, 0.f, 1.f);
    if (fade <= 0) return std::nullopt;
    const float size = 0.6f + 0.4f * fade;
    const float yaw = engine::yaw_of(obj.transform().rotation());
    engine::Mat4 m = glm::translate(engine::Mat4(1), {pos.x, hit.point.y + 0.04f, pos.z});
    m = m * glm::mat4_cast(engine::angle_axis(yaw, engine::kWorldUp));
    m = glm::scale(m, {(hi.x - lo.x) * scale.x * 1.15f * size, 0.01f, (hi.z - lo.z) * scale.z * 1.1f * size});
    return Shadow{m, 0.38f * fade};
}
}  // namespace

void SceneRenderer::draw_shadows(const std::vector<Shadow>& shadows, const engine::Mat4& view_proj) {
    auto disc = engine::Assets::shared().find<engine::Mesh>("cylinder");
    if (shadows.empty() || !disc) return;
    const GpuMesh& gpu = cache_.mesh(disc);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gpu.vao);
    for (const Shadow& s : shadows) {
        flat_.set_object(view_proj * s.placement, s.placement, {0.05f, 0.06f, 0.1f, s.alpha});
        gpu.draw_all();
    }
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::programs_ready() {
    if (!built_) {
        // Built for the first view a camera shows, not at start: the loading screen needs none.
        built_ = true;
        std::string error;
        ready_ = flat_.build(false, error) && textured_.build(true, error) && sky_.init(error) && water_.init(error);
        if (!ready_) engine::log::error("The 3D view cannot be drawn: " + error);
    }
    return ready_;
}

void SceneRenderer::draw(engine::SceneManager& scenes, int width, int height) {
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine::Camera::active(scenes);
    const engine::SkyLook& look = engine::sky_look();
    const engine::Color backdrop = !camera ? engine::Color{0.1f, 0.1f, 0.12f, 1}
                                   : camera->sky ? look.horizon
                                                 : camera->clear_color;
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draws_ = 0;
    if (!camera) return;
    const auto& live = scenes.scenes();
    const bool meshes = std::any_of(live.begin(), live.end(),
                                    [](const engine::Scene* s) { return !engine::Renderer::active_ones(*s).empty(); });
    if ((!camera->sky && !meshes) || !programs_ready()) return;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The view mirrors z (x right, y up, z forward is left-handed), so front faces wind clockwise.
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const engine::Mat4 projection = camera->projection_matrix(static_cast<float>(width) / static_cast<float>(height));
    const engine::Mat4 view = camera->view_matrix();
    const engine::Mat4 view_proj = projection * view;
    const engine::Vec3 eye = camera->transform().position();
    const float haze_end = engine::haze_end_for(look, camera->far_plane);
    const engine::Vec2 haze_range(std::min(look.haze_start, haze_end * 0.5f), haze_end);
    for (const MeshProgram* p : {&textured_, &flat_}) {
        glUseProgram(p->id());
        p->set_light(look, eye, haze_range);
    }
    const MeshProgram* in_use = &flat_;
    glActiveTexture(GL_TEXTURE0);

    const Frustum frustum = frustum_of(view_proj);
    std::vector<Shadow> shadows;
    // Opaque things nearest first, so the depth test spares the pixels behind them; see-through
    // ones after, farthest first, so they blend over what is behind.
    struct Draw {
        engine::Mat4 model;
        const engine::Material* material;
        const GpuMesh* mesh;
        float distance;
        int first, count;  // the run of indices drawn
    };
    std::vector<Draw> opaque, clear, surfaces;
    auto add_run = [&](const engine::Mat4& model, const engine::Material* m, const GpuMesh& gpu,
                       const engine::Vec3& centre, int first, int count) {
        auto& list = m->surface != engine::Surface::Solid ? surfaces : m->color.a < 1 ? clear : opaque;
        list.push_back(Draw{model, m, &gpu, glm::distance(centre, eye), first, count});
    };
    // A mesh spread over cells is drawn a run of cells in view at a time.
    auto add = [&](const engine::Mat4& model, const engine::Material* m, const GpuMesh& gpu) {
        const engine::Sphere whole = gpu.sphere.placed(model);
        if (!in_view(frustum, whole)) return false;
        if (gpu.parts.empty() || m->surface != engine::Surface::Solid) {
            add_run(model, m, gpu, whole.centre, 0, gpu.index_count);
            return true;
        }
        const GpuMesh::Part* run = nullptr;
        engine::Vec3 run_centre{0};  // its first part's, as far as the draw order goes
        int end = 0;
        for (const GpuMesh::Part& p : gpu.parts) {
            const engine::Sphere part = p.sphere.placed(model);
            if (!in_view(frustum, part)) continue;
            if (run && p.first == end) {
                end += p.count;
                continue;
            }
            if (run) add_run(model, m, gpu, run_centre, run->first, end - run->first);
            run = &p;
            run_centre = part.centre;
            end = p.first + p.count;
        }
        if (run) add_run(model, m, gpu, run_centre, run->first, end - run->first);
        return true;
    };
    for (engine::Scene* scene : scenes.scenes()) {
        const auto& sorted = scene->extension<engine::StaticBatches>().sort(engine::Renderer::active_ones(*scene));
        for (const engine::StaticBatch* b : sorted.batches) add(engine::Mat4(1), b->material.get(), cache_.mesh(b->mesh));
        for (engine::Renderer* r : sorted.single) {
            const engine::GameObject& obj = r->game_object();
            const engine::Mat4 model = obj.transform().local_to_world();
            if (!add(model, r->shared_material().get(), cache_.mesh(r->mesh))) continue;
            if (obj.get_component<engine::Rigidbody>() && glm::distance(engine::Vec3(model[3]), eye) < kShadowReach)
                if (auto s = shadow_under(obj, *r->mesh)) shadows.push_back(*s);
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(clear.begin(), clear.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    auto draw_one = [&](const Draw& d) {
        const MeshProgram* wanted = d.material->main_texture ? &textured_ : &flat_;
        if (wanted != in_use) {
            in_use = wanted;
            glUseProgram(in_use->id());
        }
        if (d.material->main_texture) glBindTexture(GL_TEXTURE_2D, cache_.texture(d.material->main_texture));
        in_use->set_object(view_proj * d.model, d.model, d.material->color);
        glBindVertexArray(d.mesh->vao);
        d.mesh->draw(d.first, d.count);
    };
    // Opaque pixels replace what is behind them: blending would read the colour back for nothing.
    glDisable(GL_BLEND);
    for (const Draw& d : opaque) draw_one(d);
    glEnable(GL_BLEND);
    // Water, then the foam over it.
    std::sort(surfaces.begin(), surfaces.end(), [](const Draw& a, const Draw& b) {
        return a.material->surface != b.material->surface ? a.material->surface == engine::Surface::Water
                                                          : a.distance > b.distance;
    });
    if (!surfaces.empty()) {
        water_.begin(view_proj, eye, look, haze_range, static_cast<float>(engine::Time::now()));
        for (const Draw& d : surfaces) water_.draw(d.model, *d.material, *d.mesh);
    }
    engine::Mat4 turn_only = view;
    turn_only[3] = engine::Vec4(0, 0, 0, 1);
    if (camera->sky) sky_.draw(projection * turn_only);
    glUseProgram(flat_.id());
    draw_shadows(shadows, view_proj);
    in_use = &flat_;
    for (const Draw& d : clear) draw_one(d);
    glBindVertexArray(0);
    draws_ = static_cast<int>(opaque.size() + surfaces.size() + clear.size() + shadows.size()) + (camera->sky ? 2 : 0);
}

}  // namespace app
