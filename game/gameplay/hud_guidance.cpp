/*
 * Rebuilds the HUD's guidance each late frame from the live scene, keeping no progress of its own.
 * late_frame takes the truck and the level object from the level controller, progress_in reads the
 * level's direct children by tag and active flag, and bearing turns the target it picked into the
 * arrow's angle. A checkpoint's active flag is the only record of its passing, so switching one on
 * or off changes both the count and the arrow.
 */
#include "game/gameplay/hud_guidance.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/vehicle/vehicle_controller.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/game_controller.h"

namespace game {

namespace {
constexpr const char* kCheckPoints = "CheckPoints";

bool is_goal(const engine::GameObject& o) {
    return o.tag == "Complete" || o.tag == "completeDog" || o.tag == "compCam";
}

struct Progress {
    int passed = 0, total = 0;
    const engine::GameObject* next = nullptr;  // the next checkpoint, or the goal
};

// The checkpoints are the level's children in driving order; a passed one is switched off.
Progress progress_in(const engine::GameObject& level) {
    Progress p;
    const engine::GameObject* goal = nullptr;
    // With five checkpoints and the first two switched off, this gives passed 2, total 5 and the
    // third as next. Child order decides which one is next, so reordering the level's children
    // reroutes the arrow.
    for (size_t i = 0; i < level.child_count(); ++i) {
        const engine::GameObject& c = *level.child(i);
        if (c.tag == kCheckPoints) {
            ++p.total;
            if (!c.active_self()) ++p.passed;
            else if (!p.next) p.next = &c;
        } else if (!goal && is_goal(c) && c.active_self()) {
            goal = &c;
        }
    }
    // With no active goal either, next stays null and the arrow is hidden.
    if (!p.next) p.next = goal;
    return p;
}
}  // namespace

float HudGuidance::bearing(const engine::Transform& truck, const engine::Vec3& target) {
    const engine::Vec3 to = target - truck.position();
    // A target straight above or below the truck has no heading to turn to.
    if (std::abs(to.x) + std::abs(to.z) < 1e-4f) return 0;
    // Height is ignored, and x comes first so that 0 degrees is along +z: an offset of (5, 0, 0)
    // gives 90.
    const float want = glm::degrees(std::atan2(to.x, to.z));
    return engine::delta_angle(engine::yaw_of(truck.rotation()), want);
}

void HudGuidance::late_frame() {
    GameController* gc = GameController::gc.get();
    if (!gc) return;
    const int level = Menucontroller::Current_level;
    if (engine::Text* t = level_text.get()) t->text = "LEVEL " + std::to_string(level);
    engine::GameObject* truck = gc->truck();
    engine::GameObject* level_obj = gc->level_object();
    const Progress p = level_obj ? progress_in(*level_obj) : Progress{};
    if (engine::Text* t = checkpoint_text.get())
        t->text = p.total ? std::to_string(p.passed) + " / " + std::to_string(p.total) : "-";
    if (!truck) return;
    if (engine::Text* t = speed_text.get()) {
        const auto* vc = truck->get_component<engine::VehicleController>();
        // Reversing shows a positive speed too; at the default factor, 10 units a second reads 36.
        const float v = vc ? std::abs(vc->forward_speed()) * speed_factor : 0.f;
        t->text = std::to_string(static_cast<int>(std::lround(v)));
    }
    if (engine::GameObject* a = arrow.get()) {
        a->set_active(p.next != nullptr);
        if (p.next)
            a->transform().set_local_rotation(
                engine::angle_axis(-bearing(truck->transform(), p.next->transform().position()), engine::Vec3(0, 0, 1)));
    }
}

ENGINE_REFLECT(HudGuidance, engine::Behaviour) {
    r.field("level_text", &HudGuidance::level_text)
        .field("checkpoint_text", &HudGuidance::checkpoint_text)
        .field("speed_text", &HudGuidance::speed_text)
        .field("arrow", &HudGuidance::arrow)
        .field("speed_factor", &HudGuidance::speed_factor)
        .range(engine::NumberRange::up_to(1000));
}

}  // namespace game
