// libFuzzer entry: any bytes as a scene file must load or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::log::set_stderr(false), true);
    (void)quiet;
    engine::Engine eng;
    eng.scenes().set_build_list({{"Fuzz", {}}});
    eng.scenes().load_now(0);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto err = engine::content::SceneLoader(SIRENHOUND_ASSETS_DIR).load_text(*eng.scenes().current(), text, "fuzz.json");
    if (!err) eng.run_frame(1.f / 60);  // a scene that loads must also run
    engine::log::clear();
    return 0;
}
