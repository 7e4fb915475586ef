#pragma once
// A marker that changes its look once the truck has passed through it.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

class ChangeMar : public engine::Behaviour {
    ENGINE_CLASS(ChangeMar)
public:
    // Entry 0: the look before the truck passed; entry 1: after. Shared assets, not copies.
    std::vector<std::shared_ptr<engine::Material>> mat;
    // The object's own renderer, found in the first frame.
    engine::Ref<engine::Renderer> rend;

    void first_frame() override;
    void on_contact(engine::Collider& other) override;

private:
    void use_material(size_t index);
};

}  // namespace game
