#pragma once
// The program that draws scene meshes, in three builds: flat colour (almost everything: the
// low-poly look lives in the facets and the light), textured, and ground (a flat colour with
// the detail of its ground kind, engine/render/ground_detail.h). Light and haze are worked out
// per vertex, so the flat build's fragment stage only passes on its colour: a software
// renderer spends its time per pixel, and a texture lookup there costs more than the rest.
#include <string>

#include "app/window/gl_object.h"
#include "app/window/gl_state.h"
#include "engine/core/math.h"

namespace engine {
struct SkyLook;
struct GroundDetail;
}

namespace app {

class MeshProgram {
public:
    enum class Kind { Flat, Textured, Ground };
    // The ground build reads its noise from texture unit kNoiseUnit.
    static constexpr int kNoiseUnit = 1;

    bool build(Kind kind, std::string& error);
    unsigned id() const { return program_.get(); }

    // The frame's light and haze (`haze_range`: where it starts and where it hides everything),
    // with the program in use.
    void set_light(const engine::SkyLook& look, const engine::Vec3& eye, engine::Vec2 haze_range) const;
    // One mesh's placement and colour, with the program in use; what is unchanged since the
    // program's last draw is not sent again.
    void set_object(const engine::Mat4& mvp, const engine::Mat4& model, const engine::Color& color) const;
    // The ground build's detail, with the program in use.
    void set_ground(const engine::GroundDetail& detail) const;

private:
    gl::Program program_;
    Kind kind_ = Kind::Flat;
    int u_mvp_ = -1, u_model_ = -1, u_color_ = -1, u_tex_ = -1, u_eye_ = -1;
    int u_to_sun_ = -1, u_sun_ = -1, u_sky_ = -1, u_bounce_ = -1, u_haze_ = -1, u_haze_range_ = -1;
    int u_patch_u_ = -1, u_patch_v_ = -1, u_amounts_ = -1, u_tint_ = -1;
    mutable UniformMemo<16> sent_mvp_, sent_model_;
    mutable UniformMemo<4> sent_color_;
};

}  // namespace app
