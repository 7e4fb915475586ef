#pragma once
// A running engine with input, UI routing and a silent mixer, a loaded empty scene, a canvas
// at the reference resolution, and a field context that names objects by path (test_support::PathContext).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "tests/support/path_context.h"

namespace test_support {

class EngineFixture : public testing::Test {
protected:
    EngineFixture() {
        input = &eng.add_module<engine::Input>();
        ui = &eng.add_module<engine::UiModule>();
        mixer = &eng.add_module<engine::Mixer>();
        eng.scenes().set_build_list({{"Test", {}}});
        eng.scenes().load_now(0);
    }

    engine::Scene& scene() { return *eng.scenes().current(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.run_frame(1.f / 60);
    }

    engine::Engine eng;
    engine::Input* input = nullptr;
    engine::UiModule* ui = nullptr;
    engine::Mixer* mixer = nullptr;
};

// A canvas at 1280x720 whose children are placed from the screen's centre (scale 1 at the
// default screen size).
class UiFixture : public EngineFixture {
protected:
    UiFixture() : canvas_object(scene().create_object("Canvas")) {
        canvas = &canvas_object.add_component<engine::Canvas>();
    }

    // A rectangle with an image, centred at `centre` (pixels from the screen's centre).
    engine::GameObject& panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& obj = scene().create_object(name, parent ? parent : &canvas_object);
        auto& rect = obj.add_component<engine::RectTransform>();
        rect.anchored_position = centre;
        rect.size = size;
        obj.add_component<engine::Image>();
        return obj;
    }
    // Screen pixel of a point given from the screen's centre.
    static engine::Vec2 at(float x, float y) { return {640 + x, 360 + y}; }

    engine::GameObject& canvas_object;
    engine::Canvas* canvas = nullptr;
};

}  // namespace test_support
