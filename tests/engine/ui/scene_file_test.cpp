// UI, audio and render components built from a scene file by the real loader.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/content/scene_assets.h"
#include "engine/content/scene_loader.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/button_test_script.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using nlohmann::json;

// The base fixture adds no canvas or other objects, so what a test finds in the scene was built
// from its document.
class SceneFileTest : public test_support::EngineFixture {
protected:
    // Returns an empty optional on success and the error on refusal, so a test asserts false for a
    // good load. Only the button's bindings vary between tests.
    std::optional<engine::content::LoadError> load(const json& bindings) {
        // In this JSON library a braced list of pairs that each start with a string becomes an
        // object, so the lists of objects and components are spelled json::array to stay arrays
        // even with one entry.
        const json doc = {
            {"name", "Test"},
            {"assets",
             {{"sprites", {{"music_on", {{"texture", "ui_disc"}, {"color", {0.2, 0.8, 0.3}}}}}},
              {"materials", {{"truck_red", {{"color", {1, 0, 0}}, {"texture", "checker"}}}}},
              {"textures", {{"stripes_2", {{"pattern", "stripes"}, {"size", {32, 16}}, {"cell", 2}}}}}}},
            {"objects",
             json::array({
                 {{"id", "gm"}, {"name", "GameManager"}, {"components", json::array({{{"type", "ClickRecorder"}}})}},
                 {{"id", "truck"},
                  {"name", "Truck"},
                  {"components", json::array({{{"type", "Renderer"}, {"fields", {{"mesh", "truck0"}, {"material", "truck_red"}}}},
                                              {{"type", "AudioSource"}, {"fields", {{"clip", "engine"}, {"loop", true}}}}})}},
                 {{"name", "HUD"},
                  {"components", json::array({{{"type", "Canvas"}}})},
                  {"children",
                   json::array({{{"id", "play"},
                                 {"name", "Play"},
                                 {"components", json::array({{{"type", "RectTransform"}},
                                                             {{"type", "Image"}, {"fields", {{"sprite", "music_on"}}}},
                                                             {{"type", "Button"}, {"fields", {{"on_click", bindings}}}}})}}})}},
             })}};
        return engine::content::SceneLoader("/nonexistent").load_text(scene(), doc.dump(), "scenes/test.json");
    }
    // The target is the object's id, "gm", not its name, "GameManager". Without an argument the
    // "arg" key is left out instead of being written as null.
    static json to_gm(const std::string& op, json arg = nullptr) {
        json b = {{"target", "gm"}, {"component", "ClickRecorder"}, {"operation", op}};
        if (!arg.is_null()) b["arg"] = arg;
        return b;
    }
};

TEST_F(SceneFileTest, ButtonsDeclaredAssetsAndSourcesComeFromTheFile) {
    ASSERT_FALSE(load(json::array({to_gm("take_text", "Pause"), to_gm("take_int", 2)})));
    auto* button = scene().find_path("HUD/Play")->get_component<engine::Button>();
    // One click runs both bindings. The exact list compared next also fixes their order, and shows
    // that the text and the number each reach the operation of their own type.
    ASSERT_TRUE(button->click());
    EXPECT_EQ(scene().find_path("GameManager")->get_component<test_support::ClickRecorder>()->calls,
              (std::vector<std::string>{"text Pause", "int 2"}));
    EXPECT_EQ(button->image->sprite->texture, "ui_disc");

    auto* truck = scene().find_path("Truck");
    const auto& body = truck->get_component<engine::Renderer>()->shared_material();
    // The file gives three colour components; alpha is filled in as 1.
    EXPECT_EQ(body->color, (engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(body->main_texture);
    EXPECT_EQ(body->main_texture->width, 64);
    // A declared texture is an asset of the scene that fields can name.
    auto* assets = scene().find_extension<engine::content::SceneAssets>();
    ASSERT_TRUE(assets);
    auto stripes = assets->assets.find<engine::Texture>("stripes_2");
    ASSERT_TRUE(stripes);
    // The declared size is {32, 16}, width first.
    EXPECT_EQ(stripes->height, 16);
    EXPECT_TRUE(truck->get_component<engine::AudioSource>()->loop());
}

TEST_F(SceneFileTest, ABindingToAMissingOperationRefusesTheSceneNamingIt) {
    // The first binding is valid, so one bad entry in the list is enough to refuse the load.
    auto err = load(json::array({to_gm("take_text", "Pause"), to_gm("Explode")}));
    ASSERT_TRUE(err);
    EXPECT_NE(err->message().find("ClickRecorder has no operation 'Explode'"), std::string::npos) << err->message();
    EXPECT_NE(err->message().find("on_click"), std::string::npos) << err->message();
    // GameManager and Truck stand before the button in the document, so a count of zero shows that
    // a refused load leaves no half-built scene.
    EXPECT_EQ(scene().root_count(), 0u);
}

}  // namespace
