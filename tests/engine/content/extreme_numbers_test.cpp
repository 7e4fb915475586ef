// Numbers no physics can hold, in scene files: refused with the file, the JSON path and the
// reason, the same way the setters keep them out; numbers at the edges load and stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/scene_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/content/temp_assets.h"

namespace {

// Loads one-object scenes into an engine made anew for each test, so nothing carries over between
// rows. load returns nothing on success and the error otherwise.
class ExtremeNumbers : public testing::Test {
protected:
    ExtremeNumbers() {
        // The entry gives nothing to build, so load_now(0) leaves an empty scene to load into. Its
        // name matches the one in load's text, because a file that names another scene is refused.
        eng.scenes().set_build_list({{"Test", {}}});
        eng.scenes().load_now(0);
    }
    // One object with the given components ("[{...}, ...]").
    std::optional<engine::content::LoadError> load(const std::string& components, const std::string& transform = "{}") {
        const std::string text = R"({"name": "Test", "objects": [{"name": "Body", "transform": )" + transform +
                                 R"(, "components": )" + components + "}]}";
        // The file name is only a label for error messages: the text is passed in directly and no
        // such file is written.
        return engine::content::SceneLoader(assets.dir()).load_text(*eng.scenes().current(), text, "scenes/test.json");
    }
    contenttest::TempAssets assets;
    engine::Engine eng;
};

// One refused file: the components to load, and the path and part of the reason that the error
// must give.
struct Extreme {
    const char* what;
    const char* components;
    const char* path;    // under /objects/0
    const char* reason;
};

// Each row breaks one limit. 1e39 is a valid double but lies above the largest float, about
// 3.4e38, so it has to be caught before it is narrowed. For vectors the reason starts with the
// index of the bad element, so [1] means y. The wording tells whether the ends count: "between 0
// and 180" leaves them out, and the rows for exactly 0 and 180 are both refused.
const Extreme kExtremes[] = {
    {"mass too small to divide by", R"([{"type": "Rigidbody", "fields": {"mass": 1e-45}}])",
     "/components/0/fields/mass", "expected a number from 0.001 to 1e+06, got 1e-45"},
    {"mass at the float's top", R"([{"type": "Rigidbody", "fields": {"mass": 3.4e38}}])",
     "/components/0/fields/mass", "from 0.001 to 1e+06"},
    {"negative mass", R"([{"type": "Rigidbody", "fields": {"mass": -5}}])", "/components/0/fields/mass",
     "from 0.001 to 1e+06, got -5"},
    {"no mass", R"([{"type": "Rigidbody", "fields": {"mass": 0}}])", "/components/0/fields/mass", "from 0.001"},
    {"negative drag", R"([{"type": "Rigidbody", "fields": {"drag": -1}}])", "/components/0/fields/drag", "from 0"},
    {"drag past the float range", R"([{"type": "Rigidbody", "fields": {"angular_drag": 1e39}}])",
     "/components/0/fields/angular_drag", "expected a number from 0 to 10000, got 1e+39"},
    {"centre of mass past the float range", R"([{"type": "Rigidbody", "fields": {"center_of_mass": [0, 1e39, 0]}}])",
     "/components/0/fields/center_of_mass", "[1]: expected a number from -10000 to 10000, got 1e+39"},
    {"centre of mass far outside the body", R"([{"type": "Rigidbody", "fields": {"center_of_mass": [0, -1e6, 0]}}])",
     "/components/0/fields/center_of_mass", "[1]: expected a number from -10000 to 10000"},
    {"box size past the float range", R"([{"type": "BoxCollider", "fields": {"size": [1e39, 1, 1]}}])",
     "/components/0/fields/size", "[0]: expected a number above 0 and at most 100000, got 1e+39"},
    {"flat box", R"([{"type": "BoxCollider", "fields": {"size": [1, 0, 1]}}])", "/components/0/fields/size",
     "[1]: expected a number above 0"},
    {"huge box", R"([{"type": "BoxCollider", "fields": {"size": [1, 1, 1e30]}}])", "/components/0/fields/size",
     "[2]: expected a number above 0 and at most 100000"},
    {"negative radius", R"([{"type": "SphereCollider", "fields": {"radius": -0.5}}])",
     "/components/0/fields/radius", "above 0"},
    {"collider centre past the float range", R"([{"type": "SphereCollider", "fields": {"center": [1e39, 0, 0]}}])",
     "/components/0/fields/center", "[0]: expected a number from -100000 to 100000"},
    {"no field of view", R"([{"type": "Camera", "fields": {"fov": 0}}])", "/components/0/fields/fov",
     "between 0 and 180"},
    {"field of view all round", R"([{"type": "Camera", "fields": {"fov": 180}}])", "/components/0/fields/fov",
     "between 0 and 180, got 180"},
    {"near plane behind the eye", R"([{"type": "Camera", "fields": {"near_plane": -0.3}}])",
     "/components/0/fields/near_plane", "above 0"},
    {"negative top speed", R"([{"type": "VehicleController", "fields": {"speed": -250}}])",
     "/components/0/fields/speed", "from 0"},
    {"steering past a right angle", R"([{"type": "VehicleController", "fields": {"max_steer_angle": 120}}])",
     "/components/0/fields/max_steer_angle", "from 0 to 90"},
    {"negative animation speed", R"([{"type": "Animator", "fields": {"speed": -1}}])", "/components/0/fields/speed",
     "from 0"},
    {"volume above full", R"([{"type": "AudioSource", "fields": {"volume": 2}}])", "/components/0/fields/volume",
     "from 0 to 1"},
};

class ExtremeNumber : public ExtremeNumbers, public testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeNumber, IsRefusedWithFilePathAndReason) {
    const Extreme& c = GetParam();
    auto err = load(c.components);
    ASSERT_TRUE(err) << c.what;
    EXPECT_EQ(err->file, "scenes/test.json");
    EXPECT_EQ(err->path, std::string("/objects/0") + c.path) << c.what;
    // A substring match, so a row may give just the telling part of the reason, such as "from 0".
    EXPECT_NE(err->reason.find(c.reason), std::string::npos) << c.what << ": " << err->message();
    EXPECT_EQ(eng.scenes().current()->root_count(), 0u) << "nothing of a refused file stays";
}

// GoogleTest takes only letters, digits and underscores in these names and needs them to differ,
// so "no mass" becomes no_mass. Two rows whose texts map to the same name would clash.
INSTANTIATE_TEST_SUITE_P(Fields, ExtremeNumber, testing::ValuesIn(kExtremes), [](const auto& info) {
    std::string name;
    // isalnum is undefined for a negative char, hence the cast.
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_F(ExtremeNumbers, TransformsAndTheParserRefuseWhatNoFloatHolds) {
    // 1e39 still parses as a double, so the loader gets to see it and can name the path and the
    // element.
    auto err = load("[]", R"({"position": [1e39, 0, 0]})");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, "/objects/0/transform/position");
    EXPECT_NE(err->reason.find("[0]: expected a finite number"), std::string::npos) << err->message();

    err = load("[]", R"({"scale": [1, -1e999, 1]})");  // past even a double
    ASSERT_TRUE(err);
    // The parser itself gives up on -1e999, before there is a tree to point into, so the path is
    // empty.
    EXPECT_EQ(err->path, "");
    EXPECT_NE(err->reason.find("number overflow"), std::string::npos) << err->message();
}

TEST_F(ExtremeNumbers, BodiesAtTheLimitsLoadAndStayFinite) {
    // The box's 100000, the mass of 1000000 and the centre's -10000 are the limits themselves,
    // which are allowed.
    ASSERT_FALSE(load(R"([{"type": "BoxCollider", "fields": {"size": [100000, 0.001, 100000]}},
                          {"type": "Rigidbody", "fields": {"mass": 1000000, "drag": 0, "center_of_mass": [0, -10000, 0]}}])"));
    auto* body = eng.scenes().current()->find_path("Body")->get_component<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->add_torque({1e6f, 0, 0}, engine::ForceMode::Impulse);
    // One second of simulation in sixty steps; an overflow on the way would show as an infinite or
    // NaN position.
    for (int i = 0; i < 60; ++i) eng.run_frame(1.f / 60);
    const engine::Vec3 p = body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));

    body->set_mass(0.001f);  // the light end, reached through the setter
    // The same body, now a billion times lighter, runs on for another second from wherever the
    // first one left it.
    for (int i = 0; i < 60; ++i) eng.run_frame(1.f / 60);
    EXPECT_TRUE(std::isfinite(body->transform().position().y));
}

TEST(RigidbodySetters, KeepEveryNumberWithinWhatPhysicsCanHold) {
    engine::Rigidbody rb;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The order matters, since all rows go to the same body. Finite values are clamped to the
    // nearer limit, while NaN and infinity are ignored and leave the 1400 set by the row before
    // them.
    const struct {
        float given, mass;
    } masses[] = {{-5, engine::kMinMass}, {0, engine::kMinMass}, {1e-45f, engine::kMinMass},
                  {3.4e38f, engine::kMaxMass}, {1400, 1400}, {nan, 1400}, {inf, 1400}};
    for (auto m : masses) {
        rb.set_mass(m.given);
        EXPECT_EQ(rb.mass(), m.mass) << m.given;
    }
    rb.set_drag(-1);
    EXPECT_EQ(rb.drag(), 0);
    rb.set_drag(nan);
    EXPECT_EQ(rb.drag(), 0);
    rb.set_angular_drag(inf);
    // Nothing here set 0.05: it is the value the body started with, kept because infinity is
    // ignored.
    EXPECT_EQ(rb.angular_drag(), 0.05f);
    // Each axis is judged alone: NaN leaves x at its earlier 0, y is clamped to the limit, and z
    // passes unchanged.
    rb.set_center_of_mass({nan, -1e6f, 0.5f});
    EXPECT_EQ(rb.center_of_mass(), engine::Vec3(0, -engine::kMaxCenterOffset, 0.5f));
}

}  // namespace
