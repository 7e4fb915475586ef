// The places round the shipped levels' roads: every prop they name is one the engine can
// build, and nothing of them that a truck would hit stands on the road.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/prop_models.h"
#include "engine/render/prop_set.h"
#include "game/frontend/menucontroller.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kRoadHalfWidth = 6;
constexpr int kLevels = 10;

void each_object(GameObject& o, const std::function<void(GameObject&)>& fn) {
    fn(o);
    for (size_t i = 0; i < o.child_count(); ++i) each_object(*o.child(i), fn);
}

// Whether a point on the ground lies on the road: across one of its centre line's segments,
// within its half width (and a margin).
bool on_road(const std::vector<Vec3>& line, const Vec3& p, float margin) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec3 a = line[i], d = line[i + 1] - line[i];
        const float length2 = d.x * d.x + d.z * d.z;
        const float t = ((p.x - a.x) * d.x + (p.z - a.z) * d.z) / length2;
        if (t < 0 || t > 1) continue;
        const float across = std::abs((p.x - a.x) * d.z - (p.z - a.z) * d.x) / std::sqrt(length2);
        if (across < kRoadHalfWidth + margin) return true;
    }
    return false;
}

class ShippedPlaces : public testing::Test {
protected:
    ShippedPlaces() {
        auto err = engine::content::install_build_list(eng.scenes(), SIRENHOUND_ASSETS_DIR);
        EXPECT_FALSE(err) << err->message();
        game::Menucontroller::Current_level = 3;
        EXPECT_EQ(eng.scenes().load_now(2), "");
    }
    GameObject& level(int n) {
        GameObject* o = eng.scenes().find_path("Levels/Level" + std::to_string(n));
        EXPECT_TRUE(o);
        return *o;
    }

    engine::Engine eng;
};

TEST_F(ShippedPlaces, EveryPropIsOneTheEngineBuilds) {
    for (int n = 1; n <= kLevels; ++n) {
        each_object(level(n), [n](GameObject& o) {
            auto* props = o.get_component<engine::PropSet>();
            if (!props) return;
            for (const std::string& kind : props->kinds) {
                EXPECT_TRUE(engine::make_prop(kind, Vec3(1), 0)) << "level " << n << ", " << o.path() << ": " << kind;
            }
        });
    }
}

// The colliders of a place stand off the road (the overpass's piers, the sheds, the diggers):
// every corner of their footprints, and their centres.
TEST_F(ShippedPlaces, NothingSolidOfAPlaceStandsOnTheRoad) {
    for (int n = 1; n <= kLevels; ++n) {
        GameObject& lvl = level(n);
        std::vector<Vec3> line;
        GameObject* path = lvl.find_child("Path");
        ASSERT_TRUE(path);
        for (size_t i = 0; i < path->child_count(); ++i) line.push_back(path->child(i)->transform().position());
        int solids = 0;
        for (size_t i = 0; i < lvl.child_count(); ++i) {
            GameObject& o = *lvl.child(i);
            if (o.name.rfind("PlaceSolid", 0) != 0 || !o.get_component<engine::BoxCollider>()) continue;
            ++solids;
            const Vec3 half = o.transform().local_scale() * 0.5f;
            const Vec3 right = o.transform().right() * half.x, forward = o.transform().forward() * half.z;
            const Vec3 c = o.transform().position();
            for (const Vec3& p : {c, c + right + forward, c + right - forward, c - right + forward, c - right - forward})
                EXPECT_FALSE(on_road(line, p, 0.5f)) << "level " << n << ": " << o.path();
        }
        if (n == 6 || n == 9) {
            EXPECT_GT(solids, 0) << "level " << n << " has its works and sheds to hit";
        }
    }
}

}  // namespace
