#include "app/window/mesh_program.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/gl_shader.h"
#include "engine/render/sky.h"

namespace app {

namespace {
// Wide grounds are grids, so haze worked out per vertex stays true across them. The textured
// build keeps the haze apart (the lit colour fades by v_haze.a, the haze colour adds v_haze.rgb)
// because the texture comes in between.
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
#ifdef TEXTURED
out vec2 v_uv;
out vec3 v_haze;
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
#ifdef TEXTURED
    v_color = vec4(lit * (1.0 - h), base.a);
    v_haze = u_haze * h;
    v_uv = a_uv;
#else
    v_color = vec4(mix(lit, u_haze, h), base.a);
#endif
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

const char* kFragment = R"(
precision mediump float;
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
in vec3 v_haze;
uniform sampler2D u_tex;
#endif
out vec4 frag;
void main() {
#ifdef TEXTURED
    vec4 t = texture(u_tex, v_uv);
    frag = vec4(v_color.rgb * t.rgb + v_haze, v_color.a * t.a);
#else
    frag = v_color;
#endif
}
)";
}  // namespace

bool MeshProgram::build(bool textured, std::string& error) {
    const std::string defines = textured ? "#define TEXTURED\n" : "";
    const std::string vertex = gl::vertex_source((defines + kVertex).c_str());
    const std::string fragment = "#version 300 es\n" + defines + kFragment;
    program_.reset(gl::build_program(vertex.c_str(), fragment.c_str(), error));
    if (!program_) return false;
    textured_ = textured;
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
    if (textured_) glUniform1i(u_tex_, 0);
}

void MeshProgram::set_object(const engine::Mat4& mvp, const engine::Mat4& model, const engine::Color& color) const {
    glUniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(u_model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4f(u_color_, color.r, color.g, color.b, color.a);
}

}  // namespace app
