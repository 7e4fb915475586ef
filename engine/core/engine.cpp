#include "engine/core/engine.h"

#include <cassert>
#include <utility>

#include "engine/platform/system.h"
#include "engine/time/clock.h"

namespace engine {

namespace {
Engine* current_engine = nullptr;
}

Engine::Engine(RunParts parts)
    : parts_(std::move(parts)), names_before_(parts_.bind_names()), clock_(parts_.get<Clock>()) {
    assert(!current_engine && "one engine at a time");
    current_engine = this;
    system::set_quit_handler([this] { request_quit(); });
}

Engine::~Engine() {
    // Scenes go first, while the manager and the modules still stand: scripts and components
    // freed with them may still ask for either.
    scenes_->unload_all();
    scenes_.reset();
    modules_.clear();
    while (!module_order_.empty()) module_order_.pop_back();
    system::set_quit_handler({});
    parts_.restore_names(names_before_);
    current_engine = nullptr;
}

Engine& Engine::get() {
    assert(current_engine && "no engine is running");
    return *current_engine;
}

bool Engine::exists() { return current_engine != nullptr; }

void Engine::run_frame(float unscaled_dt) {
    clock_.begin_frame(unscaled_dt);
    scenes_->in_frame_ = true;
    for (auto& m : module_order_) m->input(*this);
    for (auto& m : module_order_) m->pointer_events(*this);

    // scenes() is asked again at each phase: the list changes only at the pending load below.
    for (Scene* s : scenes_->scenes()) s->run_scene_loaded();
    for (Scene* s : scenes_->scenes()) s->run_first_frames();
    for (Scene* s : scenes_->scenes()) s->run_frame();
    for (Scene* s : scenes_->scenes()) s->run_timers();
    for (Scene* s : scenes_->scenes()) s->step_extensions(clock_.delta);
    for (Scene* s : scenes_->scenes()) s->run_late_frame();

    scenes_->in_frame_ = false;  // the safe point: loads happen now
    scenes_->apply_pending();
    for (Scene* s : scenes_->scenes()) s->free_destroyed();
    for (auto& m : module_order_) m->end_frame(*this);
}

}  // namespace engine
