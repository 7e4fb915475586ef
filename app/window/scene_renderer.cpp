#include "app/window/scene_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <optional>

#include "app/window/gpu_cache.h"
#include "engine/core/assets.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/ground_detail.h"
#include "engine/render/ground_shadows.h"
#include "engine/render/renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sky.h"
#include "engine/time/clock.h"

namespace app {

namespace {
// A soft dark blob on the ground under a body (or a part that asks for one), as wide as its
// mesh and turned with it: it stays on the road when the truck jumps, and grows fainter and
// smaller the higher the body is.
std::optional<engine::BlobShadow> shadow_under(const engine::GameObject& obj, const engine::Mesh& mesh) {
    const auto* renderer = obj.get_component<engine::Renderer>();
    if (!obj.get_component<engine::Rigidbody>() && !(renderer && renderer->shadow)) return std::nullopt;
    const engine::Vec3 lo = mesh.bounds_min(), hi = mesh.bounds_max();
    const engine::Vec3 scale = obj.transform().local_scale();
    const engine::Vec3 pos = obj.transform().position();
    const auto* world = obj.scene().find_extension<engine::PhysicsWorld>();
    if (!world) return std::nullopt;
    constexpr float kReach = 30;
    const float bottom = pos.y + lo.y * scale.y;
    engine::RaycastHit hit;
    // Past its own colliders (a dog's model stands inside its capsule).
    if (!world->raycast({pos.x, bottom + 0.3f, pos.z}, {0, -1, 0}, kReach, hit, &obj)) return std::nullopt;
    const float above = std::max(bottom - hit.point.y, 0.f);
    const float fade = std::clamp(1.f - above / 10.f, 0.f, 1.f);
    if (fade <= 0) return std::nullopt;
    const float size = 0.6f + 0.4f * fade;
    const float yaw = engine::yaw_of(obj.transform().rotation());
    engine::Mat4 m = glm::translate(engine::Mat4(1), {pos.x, hit.point.y + 0.04f, pos.z});
    m = m * glm::mat4_cast(engine::angle_axis(yaw, engine::kWorldUp));
    // The blob's dark middle reaches 0.62 of its radius and its rim fades out to 1.
    m = glm::translate(m, {(lo.x + hi.x) * 0.5f * scale.x, 0, (lo.z + hi.z) * 0.5f * scale.z});
    m = glm::scale(m, {(hi.x - lo.x) * scale.x * 0.8f * size, 1, (hi.z - lo.z) * scale.z * 0.75f * size});
    return engine::BlobShadow{m, engine::kShadowAlpha * 1.4f * fade};
}
}  // namespace

void SceneRenderer::draw_shadows(const std::vector<engine::BlobShadow>& shadows, const engine::Mat4& view_proj) {
    auto disc = engine::Assets::shared().find<engine::Mesh>("shadow_blob");
    if (shadows.empty() || !disc) return;
    const GpuMesh& gpu = cache_.mesh(disc);
    glDepthMask(GL_FALSE);
    bound_.vertex_array(gpu.vao.get());
    for (const engine::BlobShadow& s : shadows) {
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
        using Kind = MeshProgram::Kind;
        ready_ = flat_.build(Kind::Flat, error) && textured_.build(Kind::Textured, error) &&
                 ground_.build(Kind::Ground, error) && sky_.init(error) && water_.init(error);
        if (!ready_) engine::log::error("The 3D view cannot be drawn: " + error);
    }
    return ready_;
}

void SceneRenderer::draw(engine::SceneManager& scenes, int width, int height) {
    submit(engine::collect(scenes, static_cast<float>(width) / static_cast<float>(height), shadow_under), width, height);
}

void SceneRenderer::submit(const engine::DrawLists& lists, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(lists.backdrop.r, lists.backdrop.g, lists.backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draws_ = 0;
    if (lists.empty() || !programs_ready()) return;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The view mirrors z (x right, y up, z forward is left-handed), so front faces wind clockwise.
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const engine::SkyLook& look = lists.look;
    const engine::Mat4 view_proj = lists.projection * lists.view;
    const float haze_end = engine::haze_end_for(look, lists.camera->far_plane);
    const engine::Vec2 haze_range(std::min(look.haze_start, haze_end * 0.5f), haze_end);
    for (const MeshProgram* p : {&textured_, &ground_, &flat_}) {
        glUseProgram(p->id());
        p->set_light(look, lists.eye, haze_range);
    }
    const MeshProgram* in_use = &flat_;
    std::optional<engine::Ground> ground_set;
    // The grounds' detail reads the noise.
    glActiveTexture(GL_TEXTURE0 + MeshProgram::kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, cache_.texture(engine::ground_noise()));
    // No mip levels: the shaders fade the noise out themselves where a pixel spans too much of
    // it, and a software renderer pays for choosing a level at every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE0);
    bound_.forget();
    auto draw_one = [&](const engine::DrawItem& d) {
        const engine::Material& m = *d.material;
        const bool ground = ground_detail_ && m.ground != engine::Ground::None && !m.main_texture;
        const MeshProgram* wanted = m.main_texture ? &textured_ : ground ? &ground_ : &flat_;
        if (wanted != in_use) {
            in_use = wanted;
            glUseProgram(in_use->id());
        }
        if (ground && ground_set != m.ground) {
            ground_set = m.ground;
            ground_.set_ground(engine::ground_detail(m.ground));
        }
        const unsigned long made = cache_.made();
        const unsigned texture = m.main_texture ? cache_.texture(m.main_texture) : 0;
        const GpuMesh& gpu = cache_.mesh(d.mesh);
        if (cache_.made() != made) bound_.forget();  // the making bound (or unbound) on its own
        if (m.main_texture) bound_.texture(texture);
        in_use->set_object(view_proj * d.model, d.model, m.color);
        bound_.vertex_array(gpu.vao.get());
        gpu.draw(d.first, d.count);
    };
    // Opaque pixels replace what is behind them: blending would read the colour back for nothing.
    glDisable(GL_BLEND);
    for (const engine::DrawItem& d : lists.opaque) draw_one(d);
    glEnable(GL_BLEND);
    if (!lists.surfaces.empty()) {
        water_.begin(view_proj, lists.eye, look, haze_range, static_cast<float>(engine::Time::now()));
        for (const engine::DrawItem& d : lists.surfaces) water_.draw(d.model, *d.material, cache_.mesh(d.mesh));
        glEnable(GL_BLEND);
    }
    engine::Mat4 turn_only = lists.view;
    turn_only[3] = engine::Vec4(0, 0, 0, 1);
    if (lists.sky) sky_.draw(lists.projection * turn_only, look);
    bound_.forget();  // the water and the sky bind their own
    glUseProgram(flat_.id());
    draw_shadows(lists.shadows, view_proj);
    in_use = &flat_;
    // Drawn farthest first, each over what is behind it: none needs to hide another by depth, and
    // the ground shadows lying in one plane would cut stripes out of each other if they did.
    glDepthMask(GL_FALSE);
    for (const engine::DrawItem& d : lists.clear) draw_one(d);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    bound_.forget();
    draws_ = lists.draws();
}

}  // namespace app
