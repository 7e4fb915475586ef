/*
 * Loads every file of the corpus folder as a scene, one after the other in the same engine, and
 * accepts either a loaded scene or an error that gives its reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"

namespace {

// Every input the fuzzer ever kept as a regression case still loads or is refused cleanly.
TEST(FuzzCorpus, EveryCaseLoadsOrIsRefused) {
    const auto corpus = std::filesystem::path(SIRENHOUND_ASSETS_DIR) / ".." / "fuzz" / "corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    engine::Engine eng;
    eng.scenes().set_build_list({{"Fuzz", {}}});
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Starts each file with a newly loaded scene.
        eng.scenes().load_now(0);
        auto text = engine::read_text_file(entry.path().string());
        ASSERT_TRUE(text);
        auto err = engine::content::SceneLoader(SIRENHOUND_ASSETS_DIR).load_text(*eng.scenes().current(), *text, "fuzz");
        if (err) {
            EXPECT_FALSE(err->reason.empty());
        }
        ++seen;
    }
    // An empty folder would otherwise pass without testing anything.
    EXPECT_GT(seen, 0);
}

}  // namespace
