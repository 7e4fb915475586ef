#include "app/window/mesh_program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_shader.h"
#include "engine/render/ground_detail.h"
#include "engine/render/sky.h"

namespace app {

namespace {
// Wide grounds are grids, so haze worked out per vertex stays true across them. The textured
// and ground builds keep the haze apart (the lit colour fades by it, the haze colour is added
// after) because the texture or the detail comes in between.
const char* kVertex = R"(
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
uniform vec3 u_haze;
uniform vec2 u_haze_range;
out vec4 v_color;
#if defined(TEXTURED) || defined(GROUND)
out vec3 v_haze;
#endif
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef GROUND
out vec3 v_world;
#endif
void main() {
    vec3 n = normalize(mat3(u_model) * a_normal);
    float sun = max(dot(n, u_to_sun), 0.0);
    // Hemispheric ambient: the sky's colour from above, the ground's bounce from below.
    vec3 ambient = mix(u_bounce, u_sky, 0.5 + 0.5 * n.y);
    vec4 base = u_color * a_color;
    vec3 lit = base.rgb * (0.55 * ambient + 0.75 * sun * u_sun);
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float h = haze_at(world, u_eye, u_haze_range);
#if defined(TEXTURED) || defined(GROUND)
    v_color = vec4(lit * (1.0 - h), base.a);
    v_haze = u_haze * h;
#ifdef TEXTURED
    v_uv = a_uv;
#else
    v_world = world;
#endif
#else
    v_color = vec4(mix(lit, u_haze, h), base.a);
#endif
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// The ground's detail: broad patches of shade and hue and a grain within them, from one look
// into the noise picture a pixel (a software renderer pays more for a texture read than for the
// rest of the pixel). Its axes mix the height in, so walls get it too. Each of the noise's
// layers fades out where a pixel spans more than its features, as a mipmap would average it,
// so the grain does not glitter far out. High precision: the coordinates come from world
// positions hundreds of units out.
const char* kFragment = R"(
#ifdef GROUND
precision highp float;
#else
precision mediump float;
#endif
in vec4 v_color;
#if defined(TEXTURED) || defined(GROUND)
in vec3 v_haze;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
#ifdef GROUND
in vec3 v_world;
uniform sampler2D u_noise;
uniform vec3 u_patch_u;
uniform vec3 u_patch_v;
uniform vec3 u_amounts;  // the patches' and the grain's swing of shade, how far the hue drifts
uniform vec3 u_tint;
#endif
out vec4 frag;
void main() {
#ifdef TEXTURED
    vec4 t = texture(u_tex, v_uv);
    frag = vec4(v_color.rgb * t.rgb + v_haze, v_color.a * t.a);
#elif defined(GROUND)
    vec2 uv = vec2(dot(v_world, u_patch_u), dot(v_world, u_patch_v));
    vec4 n = texture(u_noise, uv) - 0.5;
    vec2 texels = fwidth(uv) * NOISE_SIDE;  // of the noise picture, a pixel spans
    // The patches and their hue (R, B: 64 texels), the grain (G: 16, A: one).
    vec3 fade = clamp(vec3(2.0, 1.5, 1.5) - max(texels.x, texels.y) * vec3(1.0 / 16.0, 1.0 / 6.0, 1.0 / 3.0), 0.0, 1.0);
    n *= vec4(fade.x, fade.y, fade.x, fade.z);
    // The grain's softer layer weighs less than the patches': it spans a metre or so, which would
    // read as cloud.
    float shade = 1.0 + 2.0 * (u_amounts.x * n.r + u_amounts.y * (0.4 * n.g + 0.4 * n.a));
    vec3 hue = mix(vec3(1.0), u_tint, u_amounts.z * smoothstep(-0.1, 0.25, n.b));
    frag = vec4(v_color.rgb * shade * hue + v_haze, v_color.a);
#else
    frag = v_color;
#endif
}
)";
}  // namespace

bool MeshProgram::build(Kind kind, std::string& error) {
    const std::string defines =
        kind == Kind::Textured ? "#define TEXTURED\n"
        : kind == Kind::Ground ? "#define GROUND\n#define NOISE_SIDE " + std::to_string(engine::kGroundNoiseSide) + ".0\n"
                               : "";
    const std::string vertex = gl::vertex_source((defines + kVertex).c_str());
    const std::string fragment = "#version 300 es\n" + defines + kFragment;
    program_.reset(gl::build_program(vertex.c_str(), fragment.c_str(), error));
    if (!program_) return false;
    kind_ = kind;
    sent_mvp_.forget();
    sent_model_.forget();
    sent_color_.forget();
    u_mvp_ = glGetUniformLocation(program_.get(), "u_mvp");
    u_model_ = glGetUniformLocation(program_.get(), "u_model");
    u_color_ = glGetUniformLocation(program_.get(), "u_color");
    u_tex_ = glGetUniformLocation(program_.get(), "u_tex");
    u_to_sun_ = glGetUniformLocation(program_.get(), "u_to_sun");
    u_sun_ = glGetUniformLocation(program_.get(), "u_sun");
    u_sky_ = glGetUniformLocation(program_.get(), "u_sky");
    u_bounce_ = glGetUniformLocation(program_.get(), "u_bounce");
    u_eye_ = glGetUniformLocation(program_.get(), "u_eye");
    u_haze_ = glGetUniformLocation(program_.get(), "u_haze");
    u_haze_range_ = glGetUniformLocation(program_.get(), "u_haze_range");
    u_patch_u_ = glGetUniformLocation(program_.get(), "u_patch_u");
    u_patch_v_ = glGetUniformLocation(program_.get(), "u_patch_v");
    u_amounts_ = glGetUniformLocation(program_.get(), "u_amounts");
    u_tint_ = glGetUniformLocation(program_.get(), "u_tint");
    if (kind == Kind::Ground) {
        glUseProgram(program_.get());
        glUniform1i(glGetUniformLocation(program_.get(), "u_noise"), kNoiseUnit);
    }
    return true;
}

void MeshProgram::set_light(const engine::SkyLook& look, const engine::Vec3& eye, engine::Vec2 haze_range) const {
    glUniform3fv(u_to_sun_, 1, glm::value_ptr(look.to_sun));
    glUniform3f(u_sun_, look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(u_sky_, look.zenith.r * 0.5f + look.horizon.r * 0.5f, look.zenith.g * 0.5f + look.horizon.g * 0.5f,
                look.zenith.b * 0.5f + look.horizon.b * 0.5f);
    glUniform3f(u_bounce_, look.ground_bounce.r, look.ground_bounce.g, look.ground_bounce.b);
    glUniform3fv(u_eye_, 1, glm::value_ptr(eye));
    glUniform3f(u_haze_, look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform2f(u_haze_range_, haze_range.x, haze_range.y);
    if (kind_ == Kind::Textured) glUniform1i(u_tex_, 0);
}

void MeshProgram::set_object(const engine::Mat4& mvp, const engine::Mat4& model, const engine::Color& color) const {
    if (sent_mvp_.changed(glm::value_ptr(mvp))) glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    if (sent_model_.changed(glm::value_ptr(model))) glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(model));
    const float rgba[] = {color.r, color.g, color.b, color.a};
    if (sent_color_.changed(rgba)) glUniform4fv(u_color_, 1, rgba);
}

void MeshProgram::set_ground(const engine::GroundDetail& d) const {
    // The patches' axes on the ground, and on walls, where the height takes the place of one.
    // Layered kinds make bands along the level instead: slow across, quick up the wall.
    const float patch = 1 / d.patch_size;
    const bool layered = d.layering > 1;
    const engine::Vec3 patch_u = layered ? engine::Vec3(0.8f, 0, 0.6f) * (patch / d.layering) : engine::Vec3(1, 0.7f, 0) * patch;
    const engine::Vec3 patch_v = layered ? engine::Vec3(0.1f, d.layering, -0.12f) * patch : engine::Vec3(0, -0.5f, 1) * patch;
    glUniform3fv(u_patch_u_, 1, glm::value_ptr(patch_u));
    glUniform3fv(u_patch_v_, 1, glm::value_ptr(patch_v));
    glUniform3f(u_amounts_, d.patches, d.grain, d.tint_amount);
    glUniform3f(u_tint_, d.tint.r, d.tint.g, d.tint.b);
}

}  // namespace app
