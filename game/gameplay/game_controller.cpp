/*
 * Prepares a gameplay level and takes it from its opening to the drive. Current_level decides the
 * opening: levels 1 and 2 have a phase with the dog on foot, the others an intro with the truck
 * standing at StartPos. START_game ends either opening, moves the truck to the level's own start
 * and sets starttime, which lets the countdown run. The controller also publishes itself through
 * the weak reference gc, which the rewarded continue and the countdown use to reach it.
 */
#include "game/gameplay/game_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/world_limits.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_sets.h"
#include "game/frontend/menucontroller.h"
#include "game/gameplay/fadeinout.h"
#include "game/objectives/dogspawn.h"

namespace game {

namespace {
// START_game uses this to undo the opening that scene_loaded chose, so the cases of the switch
// there must name the same levels.
bool has_dog_phase(int level) { return level == 1 || level == 2; }

// The dog copies of the driving phase and the dogs on foot, by index.
engine::GameObject* dog_copy(const GameController& gc, int i) {
    return entry(gc, "GameController.monsterdog", gc.monsterdog, i);
}
engine::GameObject* player_dog(const GameController& gc, int i) {
    return entry(gc, "GameController.playerDog", gc.playerDog, i);
}
}  // namespace

// The index is the truck confirmed in the menu. The methods that move the truck test the result
// for null first.
engine::GameObject* GameController::truck() const {
    return entry(*this, "GameController.player", player, Menucontroller::Current_car);
}

// Levels count from 1 and children from 0, so level 3 is child 2.
engine::GameObject* GameController::level_object() const {
    return child_of(*this, "GameController.Levels", Levels, Menucontroller::Current_level - 1);
}

// Markers are numbered like the level objects. A null result makes place_truck_at_start leave the
// truck where it is.
engine::Transform* GameController::level_start() const {
    engine::GameObject* marker =
        child_of(*this, "GameController.positions", positions, Menucontroller::Current_level - 1);
    return marker ? &marker->transform() : nullptr;
}

void GameController::scene_loaded() {
    const int level = Menucontroller::Current_level;
    // The flag says the dog phase is over: only levels 1 and 2 open with one ("Resume" brings
    // the dog controls back only during it).
    state::isgamestart = !has_dog_phase(level);
    // level_timing[0] belongs to level 1. A level past the list, or an entry of zero or less,
    // keeps the Game_timing already set.
    if (level >= 1 && level <= static_cast<int>(level_timing.size()) && level_timing[level - 1] > 0)
        Game_timing = level_timing[level - 1];
    // The default takes every number but 1 and 2, so a level outside the list gets the intro setup
    // too.
    switch (level) {
        case 1: setup_level1(); break;
        case 2: setup_level2(); break;
        default: setup_intro(); break;
    }
}

// Leaves the level object for START_game to show, while the other two setups show it themselves.
void GameController::setup_level1() {
    show(player_dog(*this, 0), false);
    for (int i = 0; i < 3; ++i) show(dog_copy(*this, i), false);
    show(main_cam, false);
    show(HUD, false);
    show(Dogcanvas, false);
    show(dog_cam, false);
    show(dummyCar, true);
    show(police_envoirn, true);
    show(city, false);
}

// The city opening shows the chosen dog's entry alone, which DoGCam hides again for the city
// walker: any other entry left on would walk unseen with the player's input, off its pad.
void GameController::setup_level2() {
    show(main_cam, false);
    engine::GameObject* dog = player_dog(*this, Menucontroller::Current_dog);
    // Comparing pointers keeps just the chosen entry on. Without a valid choice dog is null, and
    // every entry that is set gets hidden.
    for (const ObjectRef& other : playerDog) show(other, other.get() == dog);
    // This is the dog's second child, so the order of children under each playerDog entry matters.
    if (dog) show(dog->child(1), false);
    for (int i = 0; i < 3; ++i) show(dog_copy(*this, i), false);
    show(HUD, false);
    show(Dogcanvas, false);
    show(dog_cam, false);
    show(dummyCar, false);
    show(level_object(), true);
    show(police_envoirn, false);
    show(city, true);
}

void GameController::setup_intro() {
    show(level_object(), true);
    show(child_at(intros, Menucontroller::Current_level - 1), true);
    if (engine::GameObject* t = truck()) {
        show(t, true);
        // A temporary place for the intro: START_game later moves the truck to the level's start.
        // Without StartPos it keeps the pose it has.
        if (StartPos) {
            t->transform().set_position(StartPos->transform().position());
            t->transform().set_rotation(StartPos->transform().rotation());
        }
    }
    // The intro shows copy 0 whichever truck was chosen; show_truck_dog swaps it for trucks 0 and
    // 1 when the drive starts.
    show(dog_copy(*this, 0), true);
    show(dog_copy(*this, 1), false);
    show(dog_copy(*this, 2), false);
    show(Dogcanvas, false);
    show(dummyCar, false);
    show(dog_cam, true);
    show(police_envoirn, true);
    show(city, false);
    show(main_cam, false);
    show(HUD, false);
}

void GameController::first_frame() {
    engine::AudioListener::set_volume(1);
    show(Fail_panel, false);
    // Must point at this controller before a reward or the end of the countdown, since both act
    // through gc and do nothing while it is null.
    gc = engine::weak(this);
    // The callback captures nothing and looks gc up when it is called. A reward that arrives after
    // this controller is gone finds null, and one that arrives after a newer controller has
    // registered goes to that one.
    AdsManager::on_rewarded_continue = [] {
        if (GameController* controller = gc.get()) controller->RewardedContinue();
    };
    engine::Time::set_scale(1);
    const int level = Menucontroller::Current_level;
    // Hidden for levels 0 to 2 and shown for the rest, until START_game hides it in every level.
    show(canvas3, level < 0 || level > 2);
    // The button is only ever hidden here; other levels leave it as the scene has it.
    if (level == 10) show(nextbutton, false);
    show_top_banner_alone(AdsManager::Instance());
}

// Ends the opening and starts the drive. Levels 1 and 2 first trade the dog on foot for the
// truck; the intro levels close their fade overlay at the end instead.
void GameController::START_game() {
    const bool dog_phase = has_dog_phase(Menucontroller::Current_level);
    // Needs Current_level unchanged since scene_loaded, or the wrong opening would be cleared
    // away.
    if (dog_phase) end_dog_walk();
    place_truck_at_start();
    // Matters for level 1, whose setup does not show the level object; for the others it repeats
    // what the opening did.
    show(level_object(), true);
    show(main_cam, true);
    show_truck_dog(dog_phase);
    // From here on frame() counts Game_timing down and applies the steering mode.
    starttime = true;
    show(HUD, true);
    show(police_envoirn, false);
    if (fadeinout* fade = dog_phase ? nullptr : fadeinout::instance.get()) fade->object_close();
    show(canvas3, false);
    if (dogspawn* spawner = dog_spawner.get()) spawner->set_enabled(true);
    // Already true outside levels 1 and 2; for those two this marks the end of the dog phase.
    state::isgamestart = true;
    opening_ = false;
}

// Serves both dog openings, so some calls change nothing: level 2 already has the city on and
// dummyCar off, while level 1 has them the other way round.
void GameController::end_dog_walk() {
    show(truck(), true);
    show(dummyCar, false);
    show(city, true);
    show(player_dog(*this, Menucontroller::Current_dog), false);
    show(Dogcanvas, false);
}

// Copies position and rotation only, and only when both the truck and the marker exist. Otherwise
// an intro level's truck stays where setup_intro put it.
void GameController::place_truck_at_start() {
    engine::GameObject* t = truck();
    engine::Transform* start = level_start();
    if (!t || !start) return;
    t->transform().set_position(start->position());
    t->transform().set_rotation(start->rotation());
}

// Trucks 0 and 1 carry the dog copy of entry 1 and 2; any other truck keeps entry 0. The dog
// levels hid every copy when they loaded, so they leave the third one as it is.
void GameController::show_truck_dog(bool dog_phase) {
    const int car = Menucontroller::Current_car;
    // For any other truck the copies stay as the opening left them.
    if (car != 0 && car != 1) return;
    const int copy = car + 1;
    show(dog_copy(*this, 0), false);
    // 3 - copy is the other one of copies 1 and 2: truck 0 shows copy 1 and hides 2, truck 1 shows
    // copy 2 and hides 1.
    if (!dog_phase) show(dog_copy(*this, 3 - copy), false);
    show(dog_copy(*this, copy), true);
}

ENGINE_REFLECT(GameController, engine::Behaviour) {
    // A range belongs to the field registered just before it; here both the single time and the
    // per-level list are limited by kSeconds.
    r.field("Pause_panel", &GameController::Pause_panel)
        .field("Fail_panel", &GameController::Fail_panel)
        .field("Complete_panel", &GameController::Complete_panel)
        .field("rewarded_panel", &GameController::rewarded_panel)
        .field("nointernetconnection", &GameController::nointernetconnection)
        .field("canvas3", &GameController::canvas3)
        .field("HUD", &GameController::HUD)
        .field("Dogcanvas", &GameController::Dogcanvas)
        .field("nextbutton", &GameController::nextbutton)
        .field("Levels", &GameController::Levels)
        .field("positions", &GameController::positions)
        .field("StartPos", &GameController::StartPos)
        .field("intros", &GameController::intros)
        .field("player", &GameController::player)
        .field("playerDog", &GameController::playerDog)
        .field("monsterdog", &GameController::monsterdog)
        .field("dummyCar", &GameController::dummyCar)
        .field("police_envoirn", &GameController::police_envoirn)
        .field("city", &GameController::city)
        .field("main_cam", &GameController::main_cam)
        .field("dog_cam", &GameController::dog_cam)
        .field("dog_spawner", &GameController::dog_spawner)
        .field("Game_timing", &GameController::Game_timing)
        .range(engine::NumberRange::up_to(engine::limits::kSeconds))
        .field("level_timing", &GameController::level_timing)
        .range(engine::NumberRange::up_to(engine::limits::kSeconds))
        .field("starttime", &GameController::starttime)
        .field("timer_text", &GameController::timer_text)
        .field("steer_btn", &GameController::steer_btn)
        .field("btnss", &GameController::btnss)
        .field("isPressed", &GameController::isPressed)
        .field("fail_reason_texts", &GameController::fail_reason_texts)
        .field("offline_marks", &GameController::offline_marks)
        .field("online_marks", &GameController::online_marks);
    // The strings are separate from the method names, so renaming a method does not change the
    // name it is registered under.
    r.operation("START_game", &GameController::START_game)
        .operation("btn_pressed", &GameController::btn_pressed)
        .operation("game_Buttons", &GameController::game_Buttons)
        .operation("Complete_lvl", &GameController::Complete_lvl)
        .operation("Fail_lvl", &GameController::Fail_lvl)
        .operation("Rewarded_close", &GameController::Rewarded_close)
        .operation("RewardedContinue", &GameController::RewardedContinue)
        .operation("CompleteDelay", &GameController::CompleteDelay)
        .operation("FailDelay", &GameController::FailDelay)
        .operation("ad_delay", &GameController::ad_delay)
        .operation("comad_delay", &GameController::comad_delay)
        .operation("Compl_delay", &GameController::Compl_delay);
}

}  // namespace game
