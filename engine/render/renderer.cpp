/*
 * Swaps a renderer between a shared material and its own copy, with origin_ keeping the shared one
 * while the copy is drawn.
 */
#include "engine/render/renderer.h"

namespace engine {

ENGINE_REFLECT(Renderer, Component) {
    r.field("mesh", &Renderer::mesh)
        .field("shadow", &Renderer::shadow)
        .property("material", &Renderer::material_asset, &Renderer::set_shared_material);
}

void Renderer::set_shared_material(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    origin_.reset();
    own_ = false;
}

Material& Renderer::material() {
    if (!own_) {
        // Null when no material was set; the copy then starts from the default.
        origin_ = material_;
        material_ = origin_ ? std::make_shared<Material>(*origin_) : Material::make("default", {});
        material_->name += " (Instance)";
        own_ = true;
    }
    return *material_;
}

}  // namespace engine
