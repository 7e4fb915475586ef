/*
 * Writes small build lists to a temporary asset folder and checks that a bad list is refused as a
 * whole, while a bad scene file in a good list is refused when that scene is loaded.
 */
#include "engine/content/build_list.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/content/temp_assets.h"

namespace {

TEST(BuildList, ABrokenSceneFileIsRefusedWithItsPathAndNotEntered) {
    contenttest::TempAssets assets;
    assets.write("scenes/build_list.json", R"([{"name": "A", "file": "a.json"}])");
    assets.write("scenes/a.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    engine::Engine eng;
    ASSERT_FALSE(engine::content::install_build_list(eng.scenes(), assets.dir()));
    // Installing the list succeeded although a.json is broken, so the scene's fault first shows
    // here, as the text load_now returns.
    EXPECT_EQ(eng.scenes().load_now(0), "scenes/a.json: /objects/0/components/0/type: unknown component type 'Nope'");
    EXPECT_EQ(eng.scenes().current(), nullptr);
}

TEST(BuildList, RefusesListsThatCannotBeTrusted) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "A"})", "expected a list"},
        {R"([])", "expected a list"},
        {R"([{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}])", "/1/name: scene 'A' is listed twice"},
        {R"([{"name": "A", "file": "../../etc/passwd"}])", "/0/file: '../../etc/passwd' is not a file name"},
        {R"([{"name": "A", "file": "a.json", "index": 3}])", "/0: expected"},
        {R"([{"name": 1, "file": "a.json"}])", "/0: expected"},
    };
    for (auto [text, want] : cases) {
        contenttest::TempAssets assets;
        assets.write("scenes/build_list.json", text);
        std::vector<engine::content::BuildListItem> items;
        auto err = engine::content::read_build_list(assets.dir(), items);
        ASSERT_TRUE(err) << text;
        EXPECT_NE(err->message().find(want), std::string::npos) << text << "\n" << err->message();
        // Holds for the duplicate name too, where the first entry was good: nothing is handed over
        // from a list that is refused.
        EXPECT_TRUE(items.empty());
    }
}

}  // namespace
