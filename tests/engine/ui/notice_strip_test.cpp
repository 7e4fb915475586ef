#include "engine/ui/notice_strip.h"

#include <gtest/gtest.h>

#include "engine/platform/notice.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "tests/engine/prefs/fault_vfs.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace prefs = engine::prefs;

class NoticeStripTest : public test_support::EngineFixture {
protected:
    NoticeStripTest() {
        eng.scenes().set_build_list({{"First", {}}, {"Second", {}}});
        eng.scenes().load_now(0);
        engine::NoticeStrip::install(eng.scenes());
        prefs::open((dir.path() / "prefs.db").string());
    }
    ~NoticeStripTest() override {
        vfs.faults.clear();
        prefs::close();
    }

    // What the console sees at these paths.
    bool shown() {
        const engine::GameObject* strip = eng.scenes().find_path("Notice/Strip");
        return strip && strip->active_in_hierarchy();
    }
    std::string text() {
        const engine::GameObject* label = eng.scenes().find_path("Notice/Strip/Label");
        const auto* t = label ? label->get_component<engine::Text>() : nullptr;
        return t ? t->text : "<no label>";
    }

    testsupport::TempDir dir{"sirenhound-save-notice"};
    testsupport::FaultVfs vfs;  // before the store opens, so the store's disk is the test's
};

// A write the disk refuses: the notice shows once, over scene loads, for its few seconds of real
// time even on a paused game, and is not raised again by later failures; other notices show
// the same way.
TEST_F(NoticeStripTest, ShowsTheStoresNoticeOnceForAFewRealSecondsAcrossScenes) {
    step(3);
    EXPECT_FALSE(shown());
    vfs.faults = {SQLITE_FULL, SQLITE_OK, SQLITE_OK, ENOSPC};
    EXPECT_FALSE(prefs::set_int("gamecoins", 650));
    step();
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "Progress can't be saved: the disk is full");

    eng.scenes().load(1);
    engine::Time::set_scale(0);
    step(60 * 5);
    EXPECT_EQ(eng.scenes().current_index(), 1);
    EXPECT_TRUE(shown());
    step(61);
    EXPECT_FALSE(shown());

    EXPECT_FALSE(prefs::set_int("gamecoins", 700));
    step();
    EXPECT_FALSE(shown());
    vfs.faults.clear();

    engine::notice::post("The scene Second cannot be loaded");  // any other notice of the run
    step();
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "The scene Second cannot be loaded");
    EXPECT_EQ(engine::NoticeStrip::install(eng.scenes()).game_object().scene().name(), "Persistent");
    EXPECT_EQ(eng.scenes().persistent().root_count(), 1u);  // installed once
}

}  // namespace
