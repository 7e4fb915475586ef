#include "app/headless.h"

#include "engine/core/engine.h"

namespace app {

int run_headless(const HeadlessOptions& opt) {
    engine::Engine engine;
    engine.scenes().set_build_list({{"Boot", {}}});
    engine.scenes().load_now(0);
    const int frames = opt.frames >= 0 ? opt.frames
                       : opt.seconds >= 0 ? static_cast<int>(opt.seconds / opt.fixed_dt + 0.5)
                                          : 60;
    for (int i = 0; i < frames && !engine.quit_requested(); ++i) engine.run_frame(static_cast<float>(opt.fixed_dt));
    return 0;
}

}  // namespace app
