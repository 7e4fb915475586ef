// The shipped build list with the game's scripts: every scene builds without an error, and no
// number in it is left without bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/platform/log.h"

namespace {

// Each shipped scene builds under the bounds of its fields, and every number of every component
// in it (what the console's "set" can reach) has bounds that mean something.
TEST(BuildList, ShippedScenesSitAtTheirIndexesAndBuildCleanlyUnderBoundedFields) {
    engine::Engine eng;
    auto err = engine::content::install_build_list(eng.scenes(), SIRENHOUND_ASSETS_DIR);
    ASSERT_FALSE(err) << err->message();
    const auto& list = eng.scenes().build_list();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1].name, "newsp");
    EXPECT_EQ(list[2].name, "GamePlay");
    std::set<std::string> unbounded;
    auto note_unbounded = [&](engine::GameObject& obj) {
        for (auto& c : obj.components())
            for (const engine::FieldInfo* f : c->class_info().all_fields())
                if (f->number && !(f->limits && std::abs(f->limits->lo) <= 1e9 && std::abs(f->limits->hi) <= 1e9))
                    unbounded.insert(c->class_info().name + "." + f->name);
    };
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        engine::log::clear();
        EXPECT_EQ(eng.scenes().load_now(i), "") << list[i].name;
        EXPECT_EQ(eng.scenes().current_index(), i);
        EXPECT_GT(eng.scenes().current()->root_count(), 0u) << list[i].name;
        for (auto& line : engine::log::lines())
            EXPECT_NE(line.level, engine::log::Level::Error) << list[i].name << ": " << line.text;
        eng.run_frame(1.f / 60);
        for (engine::Scene* scene : eng.scenes().scenes()) scene->for_each_object(note_unbounded);
    }
    EXPECT_EQ(unbounded, std::set<std::string>{});
}

}  // namespace
