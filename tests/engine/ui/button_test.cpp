/*
 * Checks a button from its bindings to its clicks. A JSON list set on on_click is resolved against
 * the scene when it is read, and a click then runs the resolved operations on a ClickRecorder,
 * whose calls list shows what ran, in what order and with which arguments. Clicks come either
 * straight from click() or from pointer events, which are injected first and take effect when
 * step() runs a frame.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/platform/log.h"
#include "tests/engine/ui/button_test_script.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Button;
using test_support::ClickRecorder;
using engine::set_field;

class ButtonTest : public test_support::UiFixture {
protected:
    // The button covers 200 x 80 around the canvas centre, so at(x, y) hits it for x within 100
    // and y within 40 of zero.
    ButtonTest() : gm(scene().create_object("gm")), ctx(scene()) {
        recorder = &gm.add_component<ClickRecorder>();
        button_object = &panel("Play", {0, 0}, {200, 80});
        button = &button_object->add_component<Button>();
    }
    // Sets the list through the reflected field; the result is empty on success, else the error
    // text.
    std::string bind(const std::vector<nlohmann::json>& bindings) {
        return set_field(*button, "on_click", nlohmann::json(bindings), ctx);
    }
    // A null arg leaves the key out altogether, which is how an operation without arguments is
    // written, and how the take_text case below omits one it needs.
    static nlohmann::json binding(const std::string& op, nlohmann::json arg = nullptr) {
        nlohmann::json b = {{"target", "gm"}, {"component", "ClickRecorder"}, {"operation", op}};
        if (!arg.is_null()) b["arg"] = arg;
        return b;
    }

    engine::GameObject& gm;
    test_support::PathContext ctx;
    ClickRecorder* recorder = nullptr;
    engine::GameObject* button_object = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, BindingsByNameRunInOrderWithTheirArguments) {
    ASSERT_EQ(bind({binding("take_int", 3), binding("take_text", "Pause"), binding("ping")}), "");
    EXPECT_TRUE(button->click());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"int 3", "text Pause", "ping"}));
}

TEST_F(ButtonTest, BadBindingsAreRefusedWhenReadWithTheOperationNamed) {
    struct Case {
        nlohmann::json binding;
        std::string error_contains;
    };
    // The cases fail in turn on the operation, its argument, the component and the target; Canvas
    // exists but carries no ClickRecorder, while nowhere is no object at all.
    const Case cases[] = {
        {binding("Explode"), "no operation 'Explode'"},
        {binding("take_int", "three"), "operation 'take_int' of ClickRecorder takes an integer"},
        {binding("take_text"), "operation 'take_text' of ClickRecorder takes a string"},
        {{{"target", "gm"}, {"component", "NoSuchScript"}, {"operation", "ping"}}, "'NoSuchScript' for operation 'ping'"},
        {{{"target", "Canvas"}, {"component", "ClickRecorder"}, {"operation", "ping"}}, "'Canvas' has no ClickRecorder for operation 'ping'"},
        {{{"target", "nowhere"}, {"component", "ClickRecorder"}, {"operation", "ping"}}, "no object 'nowhere'"},
        {{{"component", "ClickRecorder"}, {"operation", "ping"}}, "needs a \"target\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding.dump());
        const std::string err = bind({c.binding});
        EXPECT_NE(err.find(c.error_contains), std::string::npos) << err;
    }
    // A refused list leaves the button as it was.
    EXPECT_TRUE(button->on_click.empty());
}

TEST_F(ButtonTest, ABindingWritesBackToTheSameJson) {
    const nlohmann::json in = nlohmann::json::array({binding("take_int", 7), binding("ping")});
    ASSERT_EQ(bind(in), "");
    // ping was given without an arg, so the written JSON must leave the key out too, or the two
    // would differ.
    EXPECT_EQ(Button::static_class().find_field("on_click")->value(*button, ctx), in);
}

TEST_F(ButtonTest, NonInteractableOrHiddenButtonIgnoresClicks) {
    ASSERT_EQ(bind({binding("ping")}), "");
    button->interactable = false;
    EXPECT_FALSE(button->click());
    input->inject_tap(0, at(0, 0));
    step();
    EXPECT_TRUE(recorder->calls.empty());

    button->interactable = true;
    button_object->set_active(false);
    EXPECT_FALSE(button->click());
    EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicksIt) {
    ASSERT_EQ(bind({binding("ping")}), "");
    input->inject_tap(0, at(10, 10));
    step();
    EXPECT_EQ(recorder->calls.size(), 1u);

    // Released elsewhere: no click.
    input->inject_pointer(0, at(0, 0), engine::PointerPhase::Began);
    // The press gets a frame of its own, so the button is already held when the finger moves off
    // it.
    step();
    input->inject_pointer(0, at(400, 0), engine::PointerPhase::Moved);
    input->inject_pointer(0, at(400, 0), engine::PointerPhase::Ended);
    step();
    EXPECT_EQ(recorder->calls.size(), 1u);
}

TEST_F(ButtonTest, FingerThatSlidesOffLetsGoAndEachFingerIsItsOwn) {
    // Brake spans x 350 to 450 and the button -100 to 100, so no touch point here lies on both.
    auto& brake_obj = panel("Brake", {400, 0}, {100, 100});
    auto& brake = brake_obj.add_component<Button>();

    input->inject_pointer(1, at(0, 0), engine::PointerPhase::Began);
    input->inject_pointer(2, at(400, 0), engine::PointerPhase::Began);
    step();
    EXPECT_TRUE(button->held_by(1));
    EXPECT_TRUE(brake.held_by(2));
    EXPECT_FALSE(button->held_by(2));

    input->inject_pointer(1, at(-300, 0), engine::PointerPhase::Moved);  // off the button
    step();
    EXPECT_FALSE(button->held());
    EXPECT_TRUE(brake.held());

    // The finger never lifted, so sliding back holds the button again without a new Began.
    input->inject_pointer(1, at(5, 0), engine::PointerPhase::Moved);  // back on
    step();
    EXPECT_TRUE(button->held());

    input->inject_pointer(2, at(400, 0), engine::PointerPhase::Ended);
    step();
    EXPECT_FALSE(brake.held());
    EXPECT_TRUE(button->held());
}

TEST_F(ButtonTest, AFailingBindingIsLoggedAndTheOthersStillRun) {
    ASSERT_EQ(bind({binding("ping"), binding("take_int", 1)}), "");
    // Only the component goes; gm stays, so both bindings still find their target but no longer
    // its ClickRecorder. The recorder pointer must not be used after this.
    engine::GameObject::destroy(*recorder);
    auto& other = scene().create_object("other");
    auto& second = other.add_component<ClickRecorder>();
    // Placed after the two failing bindings, so its ping shows that the list is run to the end.
    button->on_click.push_back({engine::weak(&other), &ClickRecorder::static_class(),
                                ClickRecorder::static_class().find_operation("ping"), {}});
    engine::log::clear();
    // True says that the click was accepted, not that its bindings succeeded; the first two fail
    // here.
    EXPECT_TRUE(button->click());
    EXPECT_EQ(second.calls.size(), 1u);
    bool logged = false;
    for (auto& line : engine::log::lines()) logged |= line.text.find("no longer has a ClickRecorder") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ButtonTest, ACopiedButtonCallsTheCopyOfItsTarget) {
    // Template: a button whose binding targets a script further down the same tree.
    auto& root = panel("Template", {0, 0}, {10, 10});
    auto& tmpl_button = root.add_component<Button>();
    auto& target = scene().create_object("Target", &root);
    target.add_component<ClickRecorder>();
    const nlohmann::json to_child = {
        {"target", "Canvas/Template/Target"}, {"component", "ClickRecorder"}, {"operation", "take_int"}, {"arg", 5}};
    ASSERT_EQ(set_field(tmpl_button, "on_click", nlohmann::json::array({to_child}), ctx), "");

    engine::GameObject& copy = scene().instantiate(root, &canvas_object);
    ASSERT_TRUE(copy.get_component<Button>()->click());
    // The path named the original Target, yet the copied binding must follow the copied tree:
    // child(0) is the copy of Target, and only it gets the 5.
    EXPECT_EQ(copy.child(0)->get_component<ClickRecorder>()->calls, (std::vector<std::string>{"int 5"}));
    EXPECT_TRUE(target.get_component<ClickRecorder>()->calls.empty());
}

TEST_F(ButtonTest, ImageDefaultsToTheOneOnItsObject) {
    EXPECT_EQ(button->image.get(), button_object->get_component<engine::Image>());
}

}  // namespace
