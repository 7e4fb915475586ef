#pragma once
// The running engine: scene manager, modules and the frame loop. One exists at a time; the
// scripts reach it through Engine::get(). Tests make one per test. What lives for the whole run
// outside the scenes (the clock, the listener, the steering flags...) is the run state's
// (engine/platform/run_state.h), made before the engine; the parts of the run's context its
// modules and components read (clock, screen, driving devices) are handed to it.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/platform/run_part.h"
#include "engine/time/clock.h"

namespace engine {

class Engine;

// A global service with hooks in the frame (input, audio, UI pointer routing, rendering).
class Module {
public:
    virtual ~Module() = default;
    virtual void input(Engine&) {}
    virtual void pointer_events(Engine&) {}
    virtual void end_frame(Engine&) {}  // after the pending scene load: audio, rendering
};

class Engine {
public:
    // The run's context's parts (engine/run/run_context.h); those not handed are the run's.
    // While it runs the design's names (Time, Screen, ...) read them. Each frame moves the
    // clock on.
    explicit Engine(RunParts parts = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    SceneManager& scenes() { return *scenes_; }

    template <class T, class... Args>
    T& add_module(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        modules_[std::type_index(typeid(T))] = m.get();
        module_order_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* module() const {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame, in this order:
    //   input -> pointer events to UI -> scene-load setups -> first-frame setups
    //   -> per-frame steps -> delayed calls and routines due -> physics step with contacts
    //   -> late per-frame steps -> pending scene load -> freeing destroyed objects
    //   -> end of frame (audio, rendering)
    void run_frame(float unscaled_dt);

    // A part of the run's context as handed: the clock, the screen size, the driving devices...
    template <class T>
    T& part() const {
        return parts_.get<T>();
    }
    const Clock& clock() const { return clock_; }

    bool quit_requested() const { return quit_requested_; }
    void request_quit() { quit_requested_ = true; }

private:
    std::unique_ptr<SceneManager> scenes_ = std::make_unique<SceneManager>();
    std::vector<std::unique_ptr<Module>> module_order_;
    std::unordered_map<std::type_index, Module*> modules_;
    bool quit_requested_ = false;
    RunParts parts_;
    std::vector<void*> names_before_;  // what the design's names read before this engine ran
    Clock& clock_;
};

}  // namespace engine
