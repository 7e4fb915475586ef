#pragma once
// A line of a shop truck's info panel: how the stage score stands against the balance a
// purchase needs. BUY itself stays silent when the score is short, so this is where the
// player reads why.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace game {

class ShopBalance : public engine::Behaviour {
    ENGINE_CLASS(ShopBalance)
public:
    int truck = 1;  // shop truck 1 to 5
    engine::Ref<engine::Text> line;

    void first_frame() override { frame(); }
    void frame() override;
    // What the line says for a balance of `score`.
    static std::string says(int truck, int score);
};

}  // namespace game
