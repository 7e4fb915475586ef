#pragma once
// Short lines the player is shown for a moment over the game ("The scene GamePlay cannot be
// loaded: …"): posted wherever something went wrong, taken by whatever draws them.
#include <string>

namespace engine::notice {

void post(std::string text);
// The oldest line not yet taken; "" when none waits.
std::string take();
void reset();

}  // namespace engine::notice
