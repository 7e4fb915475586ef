#pragma once
// Paints the object named "Dog" with the texture of the shop truck chosen last
// ("truckSelected" 1 to 4), once, when this script first runs.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace game {

class player_selection : public engine::Behaviour {
    ENGINE_CLASS(player_selection)
public:
    // Entry K - 1 is the paint of shop truck K.
    std::vector<std::shared_ptr<engine::Texture>> myTextures = std::vector<std::shared_ptr<engine::Texture>>(4);

    void first_frame() override;
    void texture();

private:
    engine::Ref<engine::Renderer> renderer;
};

}  // namespace game
