#pragma once
// Scripts and a small engine set-up shared by the core tests. Every hook a Recorder sees is
// written to the journal as "label.hook", so a test can compare the order of calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace coretest {

inline std::vector<std::string> journal;
inline void note(std::string entry) { journal.push_back(std::move(entry)); }

class Recorder : public engine::Behaviour {
    ENGINE_CLASS(Recorder)
public:
    std::string label = "r";
    int count = 0;
    float speed = 1;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> place;
    engine::Ref<Recorder> peer;
    // What a test wants done inside a hook (not a field: copies do not carry it).
    std::function<void(Recorder&)> on_loaded, on_frame;
    std::function<void()> on_detaching;

    void scene_loaded() override {
        note(label + ".scene_loaded");
        if (on_loaded) on_loaded(*this);
    }
    void first_frame() override { note(label + ".first_frame"); }
    void frame() override {
        note(label + ".frame");
        if (on_frame) on_frame(*this);
    }
    void late_frame() override { note(label + ".late_frame"); }
    void detaching() override {
        if (on_detaching) on_detaching();
    }

    void Ping() { note(label + ".Ping"); }
    void Again() {  // schedules itself with no delay: must not loop within a frame
        note(label + ".Again");
        invoke("Again", 0);
    }
    void SetCount(int n) { count = n; }
    void SetSpeed(float s) { speed = s; }
    void SetLabel(std::string s) { label = std::move(s); }
};

// Notes the engine-wide phases around the scripts.
class PhaseModule : public engine::Module {
public:
    void input(engine::Engine&) override { note("input"); }
    void pointer_events(engine::Engine&) override { note("pointer"); }
    void end_frame(engine::Engine&) override { note("end_frame"); }
};

class PhysicsStand : public engine::SceneExtension {
public:
    explicit PhysicsStand(engine::Scene&) {}
    void step(float) override { note("physics"); }
};

// An engine with two scenes in its build list, "Main" loaded.
class CoreTest : public testing::Test {
protected:
    CoreTest() {
        journal.clear();
        engine::log::clear();
        eng.scenes().set_build_list({{"Main", {}}, {"Next", [](engine::Scene&) {
                                                      note("build Next");
                                                      return std::string();
                                                  }}});
        eng.scenes().load_now(0);
    }
    engine::Scene& scene() { return *eng.scenes().current(); }
    Recorder& script(const std::string& label, engine::GameObject* parent = nullptr) {
        auto& obj = scene().create_object(label, parent);
        auto& r = obj.add_component<Recorder>();
        r.label = label;
        return r;
    }
    void step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) eng.run_frame(dt);
    }
    // Journal entries that begin with `prefix`.
    static std::vector<std::string> only(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& e : journal)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    engine::Engine eng;
};

}  // namespace coretest
