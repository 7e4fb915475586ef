// Scene files, buttons, scene events and delayed calls reach the objective scripts by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace {

// One class with the names by which data may refer to it. Empty lists mean that just the class
// itself is checked.
struct Script {
    const char* name;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
};

TEST(ObjectiveScriptsTest, EveryFieldAndOperationIsReachableByName) {
    // These strings are looked up exactly as written, so renaming a member in a script without its
    // registration, or the other way round, fails here. Members missing from this table are not
    // reported.
    const Script scripts[] = {
        {"colScrpt", {"Main_cam", "BodyCam", "Checkpoint_Sound", "heli", "final_dest"},
         {"carStop", "Final_Camprocess", "complete_func", "backkDrv", "heli_off", "btn_sound", "comp_delay",
          "back2lvl"}},
        {"dogtrigger", {}, {"complete_func"}},
        {"dogspawn", {"DogsPlayers", "Dogstartpositions"}, {"Dog_Pawn"}},
        {"dogcamoff", {"dogs"}, {"DoGCam"}},
        {"Levelfailed", {}, {}},
        {"driftrotation", {}, {}},
        {"playernormal", {}, {}},
        {"ChangeMar", {"mat", "rend"}, {}},
        {"brakeScrpt", {"brake", "ispressed"}, {"Delay"}},
        {"Wallsetup", {"Allbricks"}, {"Enableallbricks"}},
        {"nxtlevel", {}, {"NextLvl"}},
        {"closeRewarded", {}, {"Close_panel"}},
        {"planessetting", {"planes"}, {"openPlanes", "close"}},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        const engine::ClassInfo* info = engine::ClassDB::find(s.name);
        // Stops the test at the first unregistered class, because the checks below read through
        // the pointer.
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->create) << "scene files must be able to make it";
        // Makes an instance as well, since a registered factory could still return nothing.
        EXPECT_NE(info->create(), nullptr);
        for (const char* f : s.fields) EXPECT_NE(info->find_field(f), nullptr) << f;
        for (const char* op : s.operations) {
            const engine::OperationInfo* found = info->find_operation(op);
            ASSERT_NE(found, nullptr) << op;
            // Buttons and delayed calls name an operation without passing a value, so each one
            // listed must take no argument.
            EXPECT_EQ(found->arg, engine::ArgKind::None) << op;
        }
    }
}

}  // namespace
