#include "app/window/scene_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/window/gl_shader.h"
#include "app/window/gpu_cache.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/core/assets.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sky.h"
#include "engine/time/clock.h"

namespace app {

namespace {
// Lighting and haze are worked out per vertex: the meshes are flat-faced, and a software
// renderer spends its time per pixel. Wide grounds are grids, so their haze stays true.
const char* kVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform vec4 u_color;
uniform vec3 u_to_sun;
uniform vec3 u_sun;
uniform vec3 u_sky;
uniform vec3 u_bounce;
uniform vec3 u_eye;
uniform vec2 u_haze_range;
out vec2 v_uv;
out vec4 v_color;
out float v_haze;
void main() {
    vec3 n = normalize(mat3(u_model) * a_normal);
    float sun = max(dot(n, u_to_sun), 0.0);
    // Hemispheric ambient: the sky's colour from above, the ground's bounce from below.
    vec3 ambient = mix(u_bounce, u_sky, 0.5 + 0.5 * n.y);
    vec4 base = u_color * a_color;
    v_color = vec4(base.rgb * (0.55 * ambient + 0.75 * sun * u_sun), base.a);
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    v_haze = haze_at(world, u_eye, u_haze_range);
    v_uv = a_uv;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in float v_haze;
uniform sampler2D u_tex;
uniform int u_has_tex;
uniform vec3 u_haze;
out vec4 frag;
void main() {
    vec4 c = v_color;
    if (u_has_tex == 1) c *= texture(u_tex, v_uv);
    frag = vec4(mix(c.rgb, u_haze, v_haze), c.a);
}
)";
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

// Whether a mesh's bounding sphere, placed by `model`, touches the view volume: objects out of
// sight cost no draw call, which matters on a software renderer.
bool in_view(const Frustum& f, const engine::Mat4& model, const GpuMesh& mesh) {
    const engine::Vec3 centre(model * engine::Vec4(mesh.center[0], mesh.center[1], mesh.center[2], 1));
    const float scale = std::max({glm::length(engine::Vec3(model[0])), glm::length(engine::Vec3(model[1])),
                                  glm::length(engine::Vec3(model[2]))});
    const float radius = mesh.radius * scale;
    for (const auto& p : f.planes)
        if (glm::dot(engine::Vec3(p), centre) + p.w < -radius) return false;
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
    glUniform1i(u_has_tex_, 0);
    glBindVertexArray(gpu.vao);
    for (const Shadow& s : shadows) {
        const engine::Mat4 mvp = view_proj * s.placement;
        glUniform4f(u_color_, 0.05f, 0.06f, 0.1f, s.alpha);
        glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(s.placement));
        glDrawElements(GL_TRIANGLES, gpu.index_count, GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_TRUE);
}

bool SceneRenderer::init(std::string& error) {
    program_ = gl::build_program(gl::vertex_source(kVertexBody).c_str(), kFragment, error);
    if (!program_) return false;
    u_mvp_ = glGetUniformLocation(program_, "u_mvp");
    u_model_ = glGetUniformLocation(program_, "u_model");
    u_color_ = glGetUniformLocation(program_, "u_color");
    u_tex_ = glGetUniformLocation(program_, "u_tex");
    u_has_tex_ = glGetUniformLocation(program_, "u_has_tex");
    u_to_sun_ = glGetUniformLocation(program_, "u_to_sun");
    u_sun_ = glGetUniformLocation(program_, "u_sun");
    u_sky_ = glGetUniformLocation(program_, "u_sky");
    u_bounce_ = glGetUniformLocation(program_, "u_bounce");
    u_eye_ = glGetUniformLocation(program_, "u_eye");
    u_haze_ = glGetUniformLocation(program_, "u_haze");
    u_haze_range_ = glGetUniformLocation(program_, "u_haze_range");
    return sky_.init(error) && water_.init(error);
}

void SceneRenderer::draw(engine::SceneManager& scenes, int width, int height) {
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine::Camera::active(scenes);
    const engine::SkyLook& look = engine::sky_look();
    const engine::Color backdrop = camera ? look.horizon : engine::Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The view mirrors z (x right, y up, z forward is left-handed), so front faces wind clockwise.
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    const engine::Mat4 projection = camera->projection_matrix(static_cast<float>(width) / static_cast<float>(height));
    const engine::Mat4 view = camera->view_matrix();
    const engine::Mat4 view_proj = projection * view;
    const engine::Vec3 eye = camera->transform().position();
    glUniform3fv(u_to_sun_, 1, glm::value_ptr(look.to_sun));
    glUniform3f(u_sun_, look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(u_sky_, look.zenith.r * 0.5f + look.horizon.r * 0.5f, look.zenith.g * 0.5f + look.horizon.g * 0.5f,
                look.zenith.b * 0.5f + look.horizon.b * 0.5f);
    glUniform3f(u_bounce_, look.ground_bounce.r, look.ground_bounce.g, look.ground_bounce.b);
    glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
    glUniform3f(u_haze_, look.horizon.r, look.horizon.g, look.horizon.b);
    const float haze_end = engine::haze_end_for(look, camera->far_plane);
    const engine::Vec2 haze_range(std::min(look.haze_start, haze_end * 0.5f), haze_end);
    glUniform2f(u_haze_range_, haze_range.x, haze_range.y);
    glUniform1i(u_tex_, 0);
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
    };
    std::vector<Draw> opaque, clear, surfaces;
    for (engine::Scene* scene : scenes.scenes()) {
        scene->for_each_object([&](engine::GameObject& obj) {
            if (!obj.active_in_hierarchy()) return;
            for (engine::Renderer* r : obj.get_components<engine::Renderer>()) {
                if (!r->visible()) continue;
                const engine::Mat4 model = obj.transform().local_to_world();
                const GpuMesh& gpu = cache_.mesh(r->mesh);
                if (!in_view(frustum, model, gpu)) continue;
                const engine::Material* m = r->shared_material().get();
                const float d = glm::distance(engine::Vec3(model[3]), eye);
                auto& list = m->surface != engine::Surface::Solid ? surfaces : m->color.a < 1 ? clear : opaque;
                list.push_back(Draw{model, m, &gpu, d});
                if (obj.get_component<engine::Rigidbody>() && d < kShadowReach)
                    if (auto s = shadow_under(obj, *r->mesh)) shadows.push_back(*s);
            }
        });
    }
    std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
    std::sort(clear.begin(), clear.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    auto draw_one = [&](const Draw& d) {
        const engine::Mat4 mvp = view_proj * d.model;
        glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(d.model));
        const engine::Color& c = d.material->color;
        glUniform4f(u_color_, c.r, c.g, c.b, c.a);
        if (d.material->main_texture) {
            glBindTexture(GL_TEXTURE_2D, cache_.texture(d.material->main_texture));
            glUniform1i(u_has_tex_, 1);
        } else {
            glUniform1i(u_has_tex_, 0);
        }
        glBindVertexArray(d.mesh->vao);
        glDrawElements(GL_TRIANGLES, d.mesh->index_count, GL_UNSIGNED_INT, nullptr);
    };
    for (const Draw& d : opaque) draw_one(d);
    // Water, then the foam over it.
    std::sort(surfaces.begin(), surfaces.end(), [](const Draw& a, const Draw& b) {
        return a.material->surface != b.material->surface ? a.material->surface == engine::Surface::Water
                                                          : a.distance > b.distance;
    });
    if (!surfaces.empty()) {
        water_.begin(view_proj, eye, look, haze_range, static_cast<float>(engine::Time::now()));
        for (const Draw& d : surfaces) water_.draw(d.model, *d.material, *d.mesh);
        glUseProgram(program_);
    }
    engine::Mat4 turn_only = view;
    turn_only[3] = engine::Vec4(0, 0, 0, 1);
    sky_.draw(projection * turn_only);
    glUseProgram(program_);
    draw_shadows(shadows, view_proj);
    for (const Draw& d : clear) draw_one(d);
    glBindVertexArray(0);
}

}  // namespace app
