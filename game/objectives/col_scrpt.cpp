/*
 * Compares the tag of each touched volume with a fixed set and runs the matching steps: switch
 * views, set the time scale and book follow-up calls with invoke. Those follow-ups end the show or
 * the level, so a branch and its delayed methods have to be changed together. The views and the
 * global time scale are shared by all the shows, and whichever call comes last decides them.
 * Ending the level goes through the shared helpers, which accept a null controller.
 */
#include "game/objectives/col_scrpt.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/fadeinout.h"
#include "game/gameplay/game_controller.h"
#include "game/motion/camera_rigs.h"
#include "game/objectives/objective_helpers.h"
#include "game/objectives/wallsetup.h"

namespace game {

namespace {
constexpr const char* kFail = "Fail";
constexpr const char* kCompCam = "compCam";
constexpr const char* kCompleteDog = "completeDog";
constexpr const char* kComplete = "Complete";
constexpr const char* kWalltrigger = "Walltrigger";
constexpr const char* kCheckPoints = "CheckPoints";
constexpr const char* kCamChange = "camChange";
constexpr const char* kHeli = "Heli";

constexpr float kFinalApproachScale = 0.1f;
constexpr float kDogGoalScale = 0.5f;
constexpr float kBodyCamScale = 0.25f;
constexpr float kHeliScale = 0.5f;
}  // namespace

void colScrpt::first_frame() {
    // The show views start hidden, whatever state the scene saved them in.
    show(child_at(BodyCam, 2), false);
    show(child_at(BodyCam, 1), false);
}

// Each test stands on its own: a match does not end the handler.
void colScrpt::on_contact(engine::Collider& other) {
    engine::GameObject& volume = other.game_object();
    const std::string& tag = volume.tag;
    GameController* gc = GameController::gc.get();

    if (tag == kFail) {
        fail_level(gc, volume, game_object());
        // Outside fail_level, so the truck freezes even when there is no controller to fail the
        // level.
        set_kinematic(game_object(), true);
    }
    if (tag == kCompCam) {
        show(Main_cam, false);
        show(child_at(BodyCam, 2), true);
        stop_countdown(gc);
        engine::Time::set_scale(kFinalApproachScale);
        // The delays run in scaled time: at scale 0.1, 1.1 seconds last 11 real seconds and 1.3
        // last 13. The truck is therefore frozen before the view of the destination takes over.
        invoke("carStop", 1.1f);
        invoke("Final_Camprocess", 1.3f);
    }
    if (tag == kCompleteDog) {
        show(Main_cam, true);
        stop_countdown(gc);
        engine::Time::set_scale(kDogGoalScale);
        // At half speed this comes after 1.6 real seconds. carStop is booked 0.3 scaled seconds
        // later, so the truck may still be rolling when the level completes.
        invoke("complete_func", 0.8f);
        invoke("carStop", 1.1f);
    }
    if (tag == kComplete) complete_level(gc);
    // A substring test, so a tag such as Walltrigger2 matches too; the other tags must match
    // exactly.
    if (tag.find(kWalltrigger) != std::string::npos) {
        if (auto* wall = volume.get_component<Wallsetup>()) wall->Enableallbricks();
    }
    if (tag == kCheckPoints) {
        // A weak reference, because the static outlives the scene that owns the checkpoint.
        LastCheckpoint = engine::weak(volume.transform());
        volume.set_active(false);
        btn_sound();
    }
    if (tag == kCamChange) {
        show(Main_cam, false);
        show(child_at(BodyCam, 1), true);
        // At scale 0.25 these 2 seconds last 8 real ones.
        invoke("backkDrv", 2.f);
        engine::Time::set_scale(kBodyCamScale);
    }
    if (tag == kHeli) {
        // The rig's aiming script is enabled just for the show; heli_off disables it again after 4
        // real seconds at half speed.
        set_look_at_enabled(true);
        show(Main_cam, false);
        show(child_at(heli, 0), true);
        engine::Time::set_scale(kHeliScale);
        invoke("heli_off", 2.f);
    }
}

void colScrpt::carStop() { set_kinematic(game_object(), true); }

void colScrpt::Final_Camprocess() {
    // Restored before the lookup, so a level without a destination does not stay in slow motion.
    engine::Time::set_scale(1);
    show(Main_cam, false);
    show(child_at(BodyCam, 1), false);
    const int level = Menucontroller::Current_level;
    // Levels count from 1 and entries from 0: level 3 uses entry 2.
    engine::GameObject* destination = exact_entry(final_dest, level - 1);
    if (!destination) {
        engine::log::warning("colScrpt: no final destination for level " + std::to_string(level));
        return;
    }
    destination->set_active(true);
}

// The controller is fetched again here, since the one seen at the contact may be gone after the
// wait.
void colScrpt::complete_func() { complete_level(GameController::gc.get()); }

void colScrpt::backkDrv() {
    show(Main_cam, true);
    show(child_at(BodyCam, 1), false);
    engine::Time::set_scale(1);
}

void colScrpt::heli_off() {
    set_look_at_enabled(false);
    show(Main_cam, true);
    show(child_at(heli, 0), false);
    engine::Time::set_scale(1);
}

void colScrpt::btn_sound() {
    if (engine::AudioSource* sound = Checkpoint_Sound.get()) sound->play();
}

void colScrpt::comp_delay() {
    if (fadeinout* fade = fadeinout::instance.get()) fade->object_open();
}

void colScrpt::back2lvl() { engine::Time::set_scale(1); }

void colScrpt::set_look_at_enabled(bool on) {
    if (!heli) return;
    if (auto* look = heli->get_component<lootatcar>()) look->set_enabled(on);
}

ENGINE_REFLECT(colScrpt, engine::Behaviour) {
    r.field("Main_cam", &colScrpt::Main_cam)
        .required()
        .field("BodyCam", &colScrpt::BodyCam)
        .required()
        .field("Checkpoint_Sound", &colScrpt::Checkpoint_Sound)
        .required()
        .field("heli", &colScrpt::heli)
        .required()
        .field("final_dest", &colScrpt::final_dest);
    // The names have to match the strings given to invoke above.
    r.operation("carStop", &colScrpt::carStop)
        .operation("Final_Camprocess", &colScrpt::Final_Camprocess)
        .operation("complete_func", &colScrpt::complete_func)
        .operation("backkDrv", &colScrpt::backkDrv)
        .operation("heli_off", &colScrpt::heli_off)
        .operation("btn_sound", &colScrpt::btn_sound)
        .operation("comp_delay", &colScrpt::comp_delay)
        .operation("back2lvl", &colScrpt::back2lvl);
}

}  // namespace game
