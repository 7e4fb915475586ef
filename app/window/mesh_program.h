#pragma once
// The program that draws scene meshes, in two builds: flat colour (almost everything: the
// low-poly look lives in the facets and the light) and textured. Light and haze are worked out
// per vertex, so the flat build's fragment stage only passes on its colour: a software
// renderer spends its time per pixel, and a texture lookup there costs more than the rest.
#include <string>

#include "app/window/gl_object.h"
#include "engine/core/math.h"

namespace engine {
struct SkyLook;
}

namespace app {

class MeshProgram {
public:
    bool build(bool textured, std::string& error);
    unsigned id() const { return program_.get(); }
    bool textured() const { return textured_; }

    // The frame's light and haze (`haze_range`: where it starts and where it hides everything),
    // with the program in use.
    void set_light(const engine::SkyLook& look, const engine::Vec3& eye, engine::Vec2 haze_range) const;
    // One mesh's placement and colour, with the program in use.
    void set_object(const engine::Mat4& mvp, const engine::Mat4& model, const engine::Color& color) const;

private:
    gl::Program program_;
    bool textured_ = false;
    int u_mvp_ = -1, u_model_ = -1, u_color_ = -1, u_tex_ = -1, u_eye_ = -1;
    int u_to_sun_ = -1, u_sun_ = -1, u_sky_ = -1, u_bounce_ = -1, u_haze_ = -1, u_haze_range_ = -1;
};

}  // namespace app
