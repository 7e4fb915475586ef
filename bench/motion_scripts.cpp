// Frame cost of the motion scripts: many spinners, chase cameras and waypoint followers.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "game/motion/smooth_follow.h"
#include "game/motion/spinners.h"
#include "game/motion/waypoints.h"

namespace {

// Resolves the one object a scene reference names here: the car being set up.
class OneObject : public engine::FieldContext {
public:
    // The context only borrows the object, so the object has to outlive it.
    explicit OneObject(engine::GameObject& o) : obj_(o) {}
    // The JSON value is ignored and the error text is left untouched: whatever a field's reference
    // says, it resolves to the held object.
    engine::GameObject* resolve(const nlohmann::json&, std::string&) override { return &obj_; }
    nlohmann::json reference(const engine::GameObject*) override { return obj_.id(); }
    engine::Assets& assets() override { return engine::Assets::shared(); }

private:
    engine::GameObject& obj_;
};

// Each step adds six objects (spinner, car, three points, camera) but only three scripts, so a
// count of 1000 makes 6000 objects and 3000 scripts.
void fill(engine::Scene& s, int count) {
    for (int n = 0; n < count; ++n) {
        const float x = static_cast<float>(n);
        s.create_object("Spin").add_component<game::RotateFlareHolder>();

        auto& follower = s.create_object("Car").add_component<game::Waypoints1>();
        follower.speed = 10;
        follower.minDist = 0.5f;
        // A triangular route shifted by x: for n = 5 it runs through (5, 0, 20), (25, 0, 20) and
        // (5, 0, 0). The follower holds weak references.
        for (engine::Vec3 p : {engine::Vec3(x, 0, 20), engine::Vec3(x + 20, 0, 20), engine::Vec3(x, 0, 0)}) {
            engine::GameObject& point = s.create_object("Point");
            point.transform().set_position(p);
            follower.waypoints.push_back(engine::weak(point));
        }
        // Set as a scene file sets it: the list is the rig's own.
        auto& cam = s.create_object("Cam").add_component<game::SmoothFollow>();
        OneObject car(follower.game_object());
        // One array entry gives the camera one target. The 0 is only a filler, since the context
        // resolves any value to this step's car.
        cam.class_info().find_field("target")->set(cam, nlohmann::json::array({0}), car);
    }
}

void BM_MotionFrame(benchmark::State& state) {
    engine::log::set_stderr(false);
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    // The count is captured by value, so the builder does not depend on this function's local when
    // the scene is loaded.
    e.scenes().set_build_list({{"Bench", [count](engine::Scene& s) {
                                    fill(s, count);
                                    return std::string();
                                }}});
    e.scenes().load_now(0);
    // One frame runs untimed, so work done only on the first frame stays out of the measurement.
    e.run_frame(1.f / 60);
    for (auto _ : state) e.run_frame(1.f / 60);
    // Items are scripts, not objects: the spinner, the follower and the camera of each step.
    state.SetItemsProcessed(state.iterations() * count * 3);
}
BENCHMARK(BM_MotionFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
