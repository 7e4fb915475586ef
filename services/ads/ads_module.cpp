#include "services/ads/ads_module.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/time/clock.h"
#include "services/ads/networks.h"

namespace services::ads {

void AdsModule::input(engine::Engine& engine) {
    if (AdSimulation* sim = simulation()) {
        sim->tick(engine.clock().unscaled_delta);
        // The card's close button answers a touch or a click; the UI takes none meanwhile.
        const engine::ScreenSize& screen = engine.part<engine::ScreenSize>();
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        for (const engine::PointerInput& e : engine::Input::get().pointer_inputs())
            if (e.phase == engine::PointerPhase::Ended) sim->press(e.position.x, h - e.position.y, w, h);
    }
    main_thread_queue().drain();
}

}  // namespace services::ads
