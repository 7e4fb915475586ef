#include "services/ads/ads_module.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "services/ads/networks.h"

namespace services::ads {

void AdsModule::input(engine::Engine&) {
    if (AdSimulation* sim = simulation()) {
        sim->tick(engine::Time::unscaled_delta());
        // The card's close button answers a touch or a click; the UI takes none meanwhile.
        const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
        for (const engine::PointerInput& e : engine::Input::get().pointer_inputs())
            if (e.phase == engine::PointerPhase::Ended) sim->press(e.position.x, h - e.position.y, w, h);
    }
    main_thread_queue().drain();
}

}  // namespace services::ads
