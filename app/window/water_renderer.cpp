#include "app/window/water_renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_shader.h"
#include "app/window/gpu_cache.h"
#include "engine/render/material.h"
#include "engine/render/sky.h"

namespace app {

namespace {
// Has no #version line and calls haze_at without defining it, so it is not a whole shader: init
// passes it through gl::vertex_source before building.
const char* kVertexBody = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
uniform mat4 u_model;
uniform vec3 u_eye;
uniform vec2 u_haze_range;
out vec3 v_world;
out float v_haze;
void main() {
    v_world = (u_model * vec4(a_position, 1.0)).xyz;
    v_haze = haze_at(v_world, u_eye, u_haze_range);
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// A few multiply-adds a pixel: the window is fill-bound on software GL, where sin() is a long
// polynomial and a texture read costs more than the rest of the pixel. The ripples use a parabola
// per half wave instead (within 6 % of a sine: the eye cannot tell on moving water). Three
// straight wave trains alone add up to a lattice that repeats across a wide lake: slow swells of
// their own, skewed and of lengths that never line up, bend their crests and vary their strength
// by area, and the finer trains fade where a pixel spans a good part of their wave, far out,
// before they can alias into a grid. High precision: the ripples are worked out from world
// positions hundreds of units out.
const char* kFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in float v_haze;
uniform vec4 u_color;
uniform int u_foam;
uniform float u_time;
uniform vec3 u_eye;
uniform vec3 u_to_sun;
uniform vec3 u_sun;
uniform vec3 u_sky;
uniform vec3 u_haze;
out vec4 frag;
float wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) - 0.5;  // the phase, -1/2 to 1/2 of a turn
    return 8.0 * t * (1.0 - 2.0 * abs(t));
}
void main() {
    vec2 p = v_world.xz;
    if (u_foam == 1) {
        // Bands of foam that wash in and out along the shore.
        float wash = 0.5 + 0.5 * wave(u_time * 1.4 + (p.x + p.y) * 0.35);
        float a = u_color.a * (0.35 + 0.6 * wash);
        frag = vec4(mix(u_color.rgb, u_haze, v_haze), a);
        return;
    }
    vec2 bend = vec2(wave(dot(p, vec2(0.21, 0.07))) + wave(dot(p, vec2(-0.05, 0.13)) + 1.9),
                     wave(dot(p, vec2(0.09, -0.19))) + wave(dot(p, vec2(0.16, 0.11)) + 4.1));
    vec2 q = p + bend * 3.2;
    vec2 w = fwidth(p);
    float span = 0.75 * (w.x + w.y);  // near enough its length, without a square root
    float patchy = wave(dot(p, vec2(0.83, 0.31))) * wave(dot(p, vec2(-0.37, 0.71)) + 2.3);
    float strength = (1.0 + 0.45 * patchy) * clamp(1.4 - 0.12 * span, 0.0, 1.0);
    float fine = clamp(1.2 - 0.45 * span, 0.0, 1.0);
    float a = wave(dot(q, vec2(0.9, 0.4)) + u_time * 1.3) * strength;
    float b = wave(dot(q, vec2(-0.35, 1.1)) + u_time * 1.7) * strength;
    float c = wave(dot(q, vec2(2.1, -1.6)) + u_time * 2.6) * strength * fine;
    vec3 n = normalize(vec3(0.16 * a - 0.08 * b + 0.06 * c, 1.0, 0.07 * a + 0.15 * b - 0.06 * c));
    vec3 to_eye = normalize(u_eye - v_world);
    float glance = 1.0 - max(dot(n, to_eye), 0.0);
    glance *= glance;
    glance *= glance;
    // Its own blue from above, a little of the sky's colour only at a glancing view.
    vec3 col = mix(u_color.rgb, u_sky, 0.1 + 0.45 * glance);
    col *= 0.8 + 0.25 * max(dot(n, u_to_sun), 0.0);
    float s = max(dot(reflect(-u_to_sun, n), to_eye), 0.0);
    s *= s; s *= s; s *= s; s *= s; s *= s;  // a tight glint
    col += u_sun * (0.7 * s);
    frag = vec4(mix(col, u_haze, v_haze), u_color.a);
}
)";
}  // namespace

bool WaterRenderer::init(std::string& error) {
    program_.reset(gl::build_program(gl::vertex_source(kVertexBody).c_str(), kFragment, error));
    if (!program_) return false;
    for (auto [slot, name] : {std::pair{&u_mvp_, "u_mvp"}, {&u_model_, "u_model"}, {&u_color_, "u_color"},
                              {&u_foam_, "u_foam"}, {&u_time_, "u_time"}, {&u_eye_, "u_eye"},
                              {&u_to_sun_, "u_to_sun"}, {&u_sun_, "u_sun"}, {&u_sky_, "u_sky"},
                              {&u_haze_, "u_haze"}, {&u_haze_range_, "u_haze_range"}})
        *slot = glGetUniformLocation(program_.get(), name);
    return true;
}

void WaterRenderer::begin(const engine::Mat4& view_proj, const engine::Vec3& eye, const engine::SkyLook& look,
                          engine::Vec2 haze_range, float time) {
    view_proj_ = view_proj;
    glUseProgram(program_.get());
    glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
    glUniform3fv(u_to_sun_, 1, glm::value_ptr(look.to_sun));
    glUniform3f(u_sun_, look.sun.r, look.sun.g, look.sun.b);
    // What the water mirrors: the sky between the horizon and the zenith.
    glUniform3f(u_sky_, 0.5f * (look.horizon.r + look.zenith.r), 0.5f * (look.horizon.g + look.zenith.g),
                0.5f * (look.horizon.b + look.zenith.b));
    glUniform3f(u_haze_, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform2f(u_haze_range_, haze_range.x, haze_range.y);
    glUniform1f(u_time_, time);
}

void WaterRenderer::draw(const engine::Mat4& model, const engine::Material& material, const GpuMesh& mesh) {
    const engine::Mat4 mvp = view_proj_ * model;
    glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(model));
    const engine::Color& c = material.color;
    glUniform4f(u_color_, c.r, c.g, c.b, c.a);
    const bool foam = material.surface == engine::Surface::Foam;
    glUniform1i(u_foam_, foam ? 1 : 0);
    // An opaque lake need not read back what is under it: a software renderer pays for the blend.
    if (!foam && c.a >= 1) glDisable(GL_BLEND);
    else glEnable(GL_BLEND);
    glBindVertexArray(mesh.vao.get());
    mesh.draw_all();
}

}  // namespace app
