/*
 * Turns a finger's place, or else the held keys and stick, into InputDirection. Both ways end in
 * set_direction(), which keeps the value and the knob together. finger_ decides who steers: while
 * it is set, frame() leaves the keys unread, and events of other pointers are dropped.
 * first_frame() has to find the two images before a press can steer or the knob can move.
 */
#include "game/dog/virtual_joystick.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
// The knob goes at most a third of the background's size from its anchor.
constexpr float kKnobReach = 1.f / 3;
// A stick pushed less than this counts as at rest.
constexpr float kStickDeadZone = 0.2f;

// The keyboard and gamepad direction, length at most 1.
engine::Vec3 held_direction() {
    using engine::Action;
    const engine::Input& in = engine::Input::get();
    const auto held = [&](Action a) { return in.held(a) ? 1.f : 0.f; };
    engine::Vec3 d{held(Action::Right) - held(Action::Left), 0, held(Action::Forward) - held(Action::Reverse)};
    if (in.gamepad().connected) {
        const engine::Vec3 stick{in.gamepad().axis(engine::GamepadAxis::LeftX), 0,
                                 in.gamepad().axis(engine::GamepadAxis::LeftY)};
        // The dead zone is measured on the length, not on each axis: a stick at (0.15, 0.15) has
        // length 0.21 and counts.
        if (glm::length(stick) > kStickDeadZone) d += stick;
    }
    // Keeps diagonals no faster than straight lines: Right and Forward give (1, 0, 1), scaled to
    // about (0.71, 0, 0.71). Shorter directions stay as they are, so a half-pushed stick walks at
    // half speed.
    return glm::length(d) > 1 ? glm::normalize(d) : d;
}
}  // namespace

void VirtualJoystick::first_frame() {
    bgImg = engine::weak(game_object().get_component<engine::Image>());
    jsImg = {};
    // The second image among the object and its active children, in hierarchy order.
    int seen = 0;
    // A std::function, since the lambda has to call itself. Once jsImg is set, the visits still to
    // come return at once.
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
        if (jsImg) return;
        if (engine::Image* img = o.get_component<engine::Image>(); img && ++seen == 2) {
            jsImg = engine::weak(img);
            return;
        }
        for (size_t i = 0; i < o.child_count(); ++i)
            if (engine::GameObject* c = o.child(i); c && c->active_self()) visit(*c);
    };
    visit(game_object());
    InputDirection = {0, 0, 0};
}

void VirtualJoystick::frame() {
    if (!finger_) follow_keys();
}

void VirtualJoystick::follow_keys() {
    const engine::Vec3 keys = held_direction();
    if (keys != engine::Vec3(0)) {
        set_direction(keys);
        keys_steer_ = true;
    } else if (keys_steer_) {
        // Runs once after the keys are let go; later idle frames leave InputDirection alone.
        set_direction({0, 0, 0});
        keys_steer_ = false;
    }
}

void VirtualJoystick::on_pointer_down(const engine::PointerEvent& e) {
    if (finger_ && *finger_ != e.pointer_id) return;  // another finger holds it
    finger_ = e.pointer_id;
    keys_steer_ = false;
    // A press steers at once, without waiting for the finger to move.
    on_pointer_drag(e);
}

void VirtualJoystick::on_pointer_drag(const engine::PointerEvent& e) {
    // An empty finger_ equals no id, so a drag without a press here is ignored too.
    if (finger_ != e.pointer_id) return;
    engine::Image* bg = bgImg.get();
    engine::RectTransform* rect = bg ? bg->rect() : nullptr;
    if (!rect) return;
    engine::Vec2 p{0, 0};
    if (!engine::screen_point_to_local(*rect, e.position, e.press_camera, p)) return;
    // Local coordinates are measured from the pivot; the size is the rectangle's own setting.
    const engine::Vec2 size = rect->size;
    if (size.x == 0 || size.y == 0) return;
    p /= size;
    // Maps the rectangle to -1..1 for a pivot on either edge. With width 200 and pivot.x 1, a
    // touch 50 left of the pivot gives -0.25, then 2 * -0.25 + 1 = 0.5, half right.
    const float x = 2 * p.x + (rect->pivot.x == 1 ? 1.f : -1.f);
    const float z = 2 * p.y + (rect->pivot.y == 1 ? 1.f : -1.f);
    engine::Vec3 d{x, 0, z};
    if (glm::length(d) > 1) d = glm::normalize(d);
    set_direction(d);
}

void VirtualJoystick::on_pointer_up(const engine::PointerEvent& e) {
    if (finger_ != e.pointer_id) return;
    finger_.reset();
    set_direction({0, 0, 0});
}

void VirtualJoystick::set_direction(const engine::Vec3& direction) {
    // Stored before the images are checked, so steering by keys works without a knob to move.
    InputDirection = direction;
    engine::Image* bg = bgImg.get();
    engine::Image* knob = jsImg.get();
    engine::RectTransform* bg_rect = bg ? bg->rect() : nullptr;
    engine::RectTransform* knob_rect = knob ? knob->rect() : nullptr;
    if (!bg_rect || !knob_rect) return;
    knob_rect->anchored_position = {direction.x * bg_rect->size.x * kKnobReach, direction.z * bg_rect->size.y * kKnobReach};
}

ENGINE_REFLECT(VirtualJoystick, engine::Behaviour) {
    r.field("bgImg", &VirtualJoystick::bgImg)
        .field("jsImg", &VirtualJoystick::jsImg)
        .field("InputDirection", &VirtualJoystick::InputDirection)
        .range(engine::NumberRange::within(1));
}

}  // namespace game
