/*
 * Checks which object lies topmost under a point and which handler gets a pointer's events. Hit
 * order is tested by casting straight into the scene; the routing tests inject events, run a frame
 * with step() to deliver them, and read what a probe recorded. A press ties its pointer id to the
 * handler found there, and later events of that id go to this handler wherever the finger moves,
 * until the release. Events injected between two steps are handled in one frame, in order.
 */
#include "engine/ui/ui_module.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;

// Records the pointer events it gets.
class PointerProbe : public engine::Component, public engine::PointerHandler {
    ENGINE_CLASS(PointerProbe)
public:
    // Tests compare the whole list, so an extra, missing or reordered event fails them.
    std::vector<std::string> seen;
    PointerEvent last;
    void on_pointer_down(const PointerEvent& e) override { record("down", e); }
    void on_pointer_drag(const PointerEvent& e) override { record("drag", e); }
    // The release is recorded in two forms, so the list alone tells whether the finger was still
    // on the pressed target.
    void on_pointer_up(const PointerEvent& e) override { record(e.over_press_target ? "up over" : "up off", e); }

private:
    void record(const char* what, const PointerEvent& e) {
        seen.push_back(what);
        last = e;
    }
};
ENGINE_REFLECT(PointerProbe, engine::Component) {}

class UiRoutingTest : public test_support::UiFixture {
protected:
    PointerProbe& probe(engine::GameObject& obj) { return obj.add_component<PointerProbe>(); }
    // Needs no input and no step: it sees the scene as it is at the call. Null means that no
    // graphic was hit.
    engine::GameObject* hit(engine::Vec2 p) {
        engine::Graphic* g = engine::UiModule::raycast(eng.scenes(), p);
        return g ? &g->game_object() : nullptr;
    }
};

TEST_F(UiRoutingTest, TheTopmostTargetUnderThePointerIsHit) {
    auto& back = panel("Back", {0, 0}, {400, 400});
    auto& front = panel("Front", {0, 0}, {100, 100});     // later sibling: over Back
    auto& child = panel("Child", {100, 0}, {50, 50}, &back);  // child of Back, under Front
    EXPECT_EQ(hit(at(0, 0)), &front);
    // Child spans x 75 to 125, clear of Front, which ends at 50, so here it only has to win over
    // its parent Back.
    EXPECT_EQ(hit(at(100, 0)), &child);
    EXPECT_EQ(hit(at(-150, 0)), &back);
    EXPECT_EQ(hit(at(300, 0)), nullptr);

    front.get_component<engine::Image>()->raycast_target = false;
    EXPECT_EQ(hit(at(0, 0)), &back);
    front.get_component<engine::Image>()->raycast_target = true;
    front.set_active(false);
    EXPECT_EQ(hit(at(0, 0)), &back);

    // A canvas of a higher sort order is over this one, wherever it sits in the scene.
    auto& overlay_obj = scene().create_object("Overlay");
    overlay_obj.add_component<engine::Canvas>().sort_order = 5;
    auto& top = panel("Top", {0, 0}, {50, 50}, &overlay_obj);
    EXPECT_EQ(hit(at(0, 0)), &top);
    overlay_obj.get_component<engine::Canvas>()->sort_order = -1;
    // Front is still inactive, so with Top sorted below this canvas the hit falls to Back.
    EXPECT_EQ(hit(at(0, 0)), &back);
}

TEST_F(UiRoutingTest, PressDragReleaseGoToThePressedHandler) {
    auto& pad_obj = panel("Pad", {0, 0}, {200, 200});
    auto& pad = probe(pad_obj);
    auto& label = scene().create_object("Label", &pad_obj);  // a label on the pad passes presses up
    label.add_component<engine::RectTransform>().size = {50, 50};
    label.add_component<engine::Text>();

    input->inject_pointer(3, at(0, 0), PointerPhase::Began);
    step();
    input->inject_pointer(3, at(50, 40), PointerPhase::Moved);
    step();
    EXPECT_EQ(pad.last.pointer_id, 3);
    EXPECT_EQ(pad.last.position, at(50, 40));
    EXPECT_EQ(pad.last.press_position, at(0, 0));
    // The delta runs from the pointer's previous position, (0, 0), to (50, 40).
    EXPECT_EQ(pad.last.delta, engine::Vec2(50, 40));
    EXPECT_EQ(pad.last.press_camera, nullptr);
    EXPECT_EQ(ui->pressed_by(3), &pad);

    // The pad ends at x = 100. Both events arrive in the next step, giving the second drag and
    // then a release off target.
    input->inject_pointer(3, at(500, 0), PointerPhase::Moved);  // drags keep coming off the pad
    input->inject_pointer(3, at(500, 0), PointerPhase::Ended);
    step();
    EXPECT_EQ(pad.seen, (std::vector<std::string>{"down", "drag", "drag", "up off"}));
    EXPECT_FALSE(pad.last.over_press_target);
    EXPECT_EQ(ui->pressed_by(3), nullptr);
}

TEST_F(UiRoutingTest, ReleaseReachesAHandlerHiddenWhileHeld) {
    auto& pad_obj = panel("Pad", {0, 0}, {200, 200});
    auto& pad = probe(pad_obj);
    input->inject_pointer(0, at(0, 0), PointerPhase::Began);
    step();
    pad_obj.set_active(false);
    input->inject_pointer(0, at(0, 0), PointerPhase::Moved);
    input->inject_pointer(0, at(0, 0), PointerPhase::Ended);
    step();
    // The release counts as off target although the pointer is within the pad's rectangle, and the
    // move on the hidden pad is not recorded as a drag.
    EXPECT_EQ(pad.seen, (std::vector<std::string>{"down", "up off"}));
}

// The target is chosen at the press alone: this one starts at x = 400, outside the pad's edge at
// 50, so sliding onto the pad and lifting there gives it nothing.
TEST_F(UiRoutingTest, PressOnNothingIsKeptFromLaterTargets) {
    auto& pad = probe(panel("Pad", {0, 0}, {100, 100}));
    input->inject_pointer(0, at(400, 0), PointerPhase::Began);
    input->inject_pointer(0, at(0, 0), PointerPhase::Moved);
    input->inject_pointer(0, at(0, 0), PointerPhase::Ended);
    step();
    EXPECT_TRUE(pad.seen.empty());
}

// While a full-screen ad shows, no touch reaches what lies under it: a press there is lost, a
// finger already holding a control lets go of it off target, and nothing fires. Once the ad is
// gone, touches work again.
TEST_F(UiRoutingTest, AFullScreenAdTakesEveryTouch) {
    auto& pedal = probe(panel("Pedal", {-200, 0}, {100, 100}));
    auto& button = probe(panel("Switch", {200, 0}, {100, 100}));
    bool ad_shown = false;
    // The callback reads the local flag by reference, so setting ad_shown is enough to switch the
    // ad on and off.
    engine::KeyFocus::set_keys_taken([&] { return ad_shown; });

    input->inject_pointer(1, at(-200, 0), PointerPhase::Began);  // a finger holds the pedal
    step();
    ad_shown = true;
    input->inject_tap(2, at(200, 0));
    // At x = -190 the finger is still on the pedal, which spans -250 to -150, so the "up off"
    // comes from the ad and not from the position.
    input->inject_pointer(1, at(-190, 0), PointerPhase::Moved);
    step();
    input->inject_pointer(1, at(-190, 0), PointerPhase::Ended);
    step();
    // The finger's real lift, a frame later, adds no second release.
    EXPECT_EQ(pedal.seen, (std::vector<std::string>{"down", "up off"}));
    EXPECT_TRUE(button.seen.empty());

    ad_shown = false;
    input->inject_tap(2, at(200, 0));
    step();
    EXPECT_EQ(button.seen, (std::vector<std::string>{"down", "up over"}));
    // The callback is set through a static function and refers to a local of this test, so it must
    // be cleared before the test returns.
    engine::KeyFocus::set_keys_taken(nullptr);
}

}  // namespace
