#pragma once
// A one-scene engine for the motion scripts, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"
#include "game/state/shared_state.h"

namespace motion_test {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

inline constexpr float kFrame = 1.f / 60;

class MotionTest : public ::testing::Test {
protected:
    // Loads the scene the builder fills, as a level would be loaded.
    Scene& load(std::function<void(Scene&)> build) {
        engine_.scenes().set_build_list({{"Motion", [build](Scene& s) {
                                              build(s);
                                              return std::string();
                                          }}});
        engine_.scenes().load_now(0);
        return *engine_.scenes().current();
    }

    void step(int frames = 1, float dt = kFrame) {
        for (int n = 0; n < frames; ++n) engine_.run_frame(dt);
    }

    static GameObject& place(Scene& s, const std::string& name, Vec3 at) {
        GameObject& o = s.create_object(name);
        o.transform().set_position(at);
        return o;
    }

    // Sets a field the way a scene file does; references are object paths.
    static void set_field(engine::Component& c, const std::string& field, const nlohmann::json& value) {
        const engine::FieldInfo* info = c.class_info().find_field(field);
        ASSERT_NE(info, nullptr) << field;
        PathContext ctx(c.scene());
        EXPECT_EQ(info->set(c, value, ctx), "") << field;
    }

    engine::Engine engine_;

private:
    class PathContext : public engine::FieldContext {
    public:
        explicit PathContext(Scene& s) : scene_(s) {}
        GameObject* resolve(const nlohmann::json& ref, std::string& error) override {
            if (ref.is_null()) return nullptr;
            GameObject* o = scene_.find_path(ref.get<std::string>());
            if (!o) error = "no object " + ref.dump();
            return o;
        }
        nlohmann::json reference(const GameObject* o) override { return o ? nlohmann::json(o->path()) : nullptr; }
        engine::Assets& assets() override { return engine::Assets::shared(); }

    private:
        Scene& scene_;
    };
};

// Log lines holding `fragment`.
inline int log_count(std::string_view fragment) {
    int n = 0;
    for (const auto& line : engine::log::lines()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

// Matchers for vectors, to a tolerance that float steps keep to.
inline void expect_near(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace motion_test
