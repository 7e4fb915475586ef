#pragma once
// Draws a mesh with a material. Renderers share their material by default; material() gives
// this renderer its own copy on first use, so a change to it shows on this renderer only.
#include <memory>

#include "engine/core/listed.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Renderer : public Listed<Renderer> {
    ENGINE_CLASS(Renderer)
public:
    std::shared_ptr<Mesh> mesh;
    // Casts a soft contact shadow on the ground under it, as every rigid body does: for the
    // parts of a model carried by a body above (a dog's).
    bool shadow = false;

    // The material drawn: the shared asset, or this renderer's own copy once made.
    const std::shared_ptr<Material>& shared_material() const { return material_; }
    // Uses `m` from now on; an own copy made earlier is dropped.
    void set_shared_material(std::shared_ptr<Material> m);
    // This renderer's own copy of its material, made on the first call.
    Material& material();
    bool has_own_material() const { return own_; }

    bool visible() const { return active_and_enabled() && mesh && material_; }

private:
    // The scene file's "material": the shared asset this renderer started from.
    std::shared_ptr<Material> material_asset() const { return own_ ? origin_ : material_; }

    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> origin_;
    bool own_ = false;
};

}  // namespace engine
