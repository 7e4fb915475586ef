#pragma once
// The pictures of the house ads the simulated networks show, drawn as vector shapes the first
// time an ad needs them, in full colour: "ad_truck" (the patrol truck from its side, facing
// right, the dog in its bed), "ad_car" (the suspect's saloon of the levels, facing right),
// "ad_dog" (a K9 in its vest, facing right) and "ad_trophy" (the stage mode's cup).
#include "engine/core/assets.h"

namespace app {

void add_ad_art(engine::Assets& assets);

}  // namespace app
