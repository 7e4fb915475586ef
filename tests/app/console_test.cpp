// The automation console in process, over a small scene of its own.
#include "app/automation/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/automation/start_options.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/render/road_strip.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "game/gameplay/truck_handling.h"
#include "game/motion/waypoints.h"
#include "game/state/shared_state.h"
#include "services/ads/networks.h"
#include "services/analytics/analytics.h"
#include "tests/engine/content/temp_assets.h"

namespace consoletest {

// Stands in for a game component, so the requests have something harmless to act on. Hit is
// reached both by the console's "call" and by the two buttons of the scene, so the total in hits
// tells which of them ran.
class ConsoleTarget : public engine::Behaviour {
    ENGINE_CLASS(ConsoleTarget)
public:
    int hits = 0;
    int frames = 0;
    // Neither frames nor spaces is registered for reflection below, so tests read them straight
    // from the object.
    int spaces = 0;
    float speed = 1;
    engine::Vec3 aim{0, 0, 0};
    engine::Color tint{1, 1, 1, 1};
    engine::Ref<engine::GameObject> friend_object;
    void frame() override {
        ++frames;
        // Counts only the frame in which the key goes down: one "key" request followed by two
        // frames leaves spaces at 1.
        if (engine::Input::get().key_down(engine::Key::Space)) ++spaces;
    }
    void Hit(int n) { hits += n; }
};

// These names are what scene files and requests use. A modifier applies to the field registered
// just before it, so the range belongs to speed and required to friend; moving a line here moves
// the rule to another field.
ENGINE_REFLECT(ConsoleTarget, engine::Behaviour) {
    r.field("hits", &ConsoleTarget::hits)
        .field("speed", &ConsoleTarget::speed)
        .range(engine::NumberRange::up_to(1000))
        .field("aim", &ConsoleTarget::aim)
        .field("tint", &ConsoleTarget::tint)
        .field("friend", &ConsoleTarget::friend_object)
        .required()
        .operation("Hit", &ConsoleTarget::Hit);
}

}  // namespace consoletest

namespace {

using nlohmann::json;

// References inside the scene go by "id", while requests use paths made of names, so "label" here
// is "HUD/Label" to the console. Pause adds 2 and Locked would add 100, which keeps a wrongly
// fired button visible in the total. Locked and Label are shifted away so that Pause has the
// centre to itself for the touch test.
constexpr const char* kMainScene = R"({"name": "Main", "objects": [
  {"id": "gm", "name": "GameManager", "transform": {"position": [1, 2, 3]},
   "components": [{"type": "ConsoleTarget", "fields": {"friend": "label"}}]},
  {"id": "canvas", "name": "HUD", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": "pause", "name": "Pause",
     "components": [{"type": "RectTransform", "fields": {"size": [200, 200]}}, {"type": "Image", "fields": {"sprite": "white"}},
                    {"type": "Button", "fields": {"on_click": [{"target": "gm", "component": "ConsoleTarget", "operation": "Hit", "arg": 2}]}}]},
    {"id": "locked", "name": "Locked",
     "components": [{"type": "RectTransform", "fields": {"anchored_position": [400, 0]}}, {"type": "Image"},
                    {"type": "Button", "fields": {"interactable": false, "on_click": [{"target": "gm", "component": "ConsoleTarget", "operation": "Hit", "arg": 100}]}}]},
    {"id": "label", "name": "Label", "components": [{"type": "RectTransform", "fields": {"anchored_position": [0, 300]}}, {"type": "Text", "fields": {"text": "Ready"}}]},
    {"id": "hidden", "name": "Hidden", "active": false}
  ]}
]})";

// Google Test builds a new fixture for each test, so the scene and its counters start over. Prefs,
// the log, analytics and the shared state are reached through free functions and namespace
// variables instead, so they are not members that go away with the fixture.
class ConsoleTest : public testing::Test {
protected:
    // The scene files have to be on disk before start_game is pointed at their folder. An empty
    // string from start_game means success; otherwise the reason shows up in the failed
    // expectation.
    ConsoleTest() {
        // The order of this list gives the scenes their indices: Main is 0 and Second is 1.
        assets.write("scenes/build_list.json",
                     R"([{"name": "Main", "file": "main.json"}, {"name": "Second", "file": "second.json"}])");
        assets.write("scenes/main.json", kMainScene);
        assets.write("scenes/second.json", R"({"objects": [{"name": "Other"}]})");
        app::StartOptions start;
        start.assets_dir = assets.dir();
        EXPECT_EQ(app::automation::start_game(eng, start), "");
    }

    // Sends a line without judging the answer. An answer has to stay on one line, because run()
    // separates answers by newlines. Text that is not valid JSON makes parse throw, which fails
    // the test.
    json ask(const std::string& line) {
        const std::string answer = console.handle(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos);
        return json::parse(answer);
    }
    // The answer of a request that must succeed.
    json ok(const std::string& line) {
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
        // The request and the whole answer are printed, as the line number alone would not say
        // which request failed.
        json a = ask(line);
        EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
        return a;
    }
    // The counterpart of ok(): the request must be refused, and the reason is returned for the
    // caller to match. An answer with no reason gives an empty string, which the callers' checks
    // then reject.
    std::string error(const std::string& line) {
        json a = ask(line);
        EXPECT_EQ(a["ok"], false) << line << " -> " << a.dump();
        return a.value("error", "");
    }
    // Looked up again on each call, because loading a scene replaces the object; do not keep the
    // reference across a load. Main must be the current scene, as Second has no GameManager.
    consoletest::ConsoleTarget& target() {
        return *eng.scenes().current()->find_path("GameManager")->get_component<consoletest::ConsoleTarget>();
    }

    // Members are built in this order and destroyed in reverse, so the console goes before the
    // engine it refers to, and the asset folder outlives both.
    contenttest::TempAssets assets;
    engine::Engine eng;
    // 0.1 is the length of one stepped frame in seconds; the frame counts expected from "step"
    // with "seconds" depend on it.
    app::automation::Console console{eng, 0.1f};
};

TEST_F(ConsoleTest, FindsObjectsByPathAndByComponent) {
    json a = ok(R"({"cmd": "find", "object": "HUD/Pause"})");
    EXPECT_EQ(a["exists"], true);
    EXPECT_EQ(a["path"], "HUD/Pause");
    EXPECT_EQ(a["components"], json({"RectTransform", "Image", "Button"}));
    // Children come in scene order, and the inactive Hidden is listed with the others.
    EXPECT_EQ(ok(R"({"cmd": "find", "object": "HUD"})")["children"], json({"Pause", "Locked", "Label", "Hidden"}));
    // An object can also be named by a component it carries; Label is the only one in Main with a
    // Text.
    a = ok(R"({"cmd": "find", "object": {"component": "Text"}})");
    EXPECT_EQ(a["path"], "HUD/Label");
    a = ok(R"({"cmd": "find", "object": "HUD/Hidden"})");
    EXPECT_EQ(a["active"], false);
    // For "find", an absent object is a successful answer with exists false, whereas "get" treats
    // the same case as an error. An unknown component type is an error even here.
    EXPECT_EQ(ok(R"({"cmd": "find", "object": "HUD/Nothing"})")["exists"], false);
    EXPECT_NE(error(R"({"cmd": "find", "object": {"component": "Nope"}})").find("unknown component type"),
              std::string::npos);
}

TEST_F(ConsoleTest, GetsPropertiesAndFields) {
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "HUD/Label", "property": "text"})")["value"], "Ready");
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "HUD/Pause", "property": "sprite"})")["value"], "white");
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "HUD/Locked", "property": "interactable"})")["value"], false);
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "HUD/Hidden", "property": "active"})")["value"], false);
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "GameManager", "property": "position"})")["value"], json({1, 2, 3}));
    // A reference is answered as the path of the object it points to, not as the id the scene file
    // used.
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "GameManager", "component": "ConsoleTarget", "field": "friend"})")["value"],
              "HUD/Label");
    // A property belongs to a certain component: "sprite" needs an Image, and Label has only a
    // Text beside its RectTransform.
    EXPECT_NE(error(R"({"cmd": "get", "object": "HUD/Label", "property": "sprite"})").find("has no Image"),
              std::string::npos);
    EXPECT_NE(error(R"({"cmd": "get", "object": "GameManager", "component": "ConsoleTarget", "field": "nope"})")
                  .find("has no field 'nope'"),
              std::string::npos);
    EXPECT_NE(error(R"({"cmd": "get", "object": "Nobody", "property": "active"})").find("no object \"Nobody\""),
              std::string::npos);
}

TEST_F(ConsoleTest, CallsClicksAndTeleports) {
    ok(R"({"cmd": "call", "object": {"component": "ConsoleTarget"}, "component": "ConsoleTarget", "operation": "Hit", "arg": 3})");
    EXPECT_EQ(target().hits, 3);
    EXPECT_NE(error(R"({"cmd": "call", "object": "GameManager", "component": "ConsoleTarget", "operation": "Hit", "arg": "x"})")
                  .find("takes an integer"),
              std::string::npos);
    EXPECT_NE(error(R"({"cmd": "call", "object": "GameManager", "component": "ConsoleTarget", "operation": "Miss"})")
                  .find("has no operation 'Miss'"),
              std::string::npos);

    EXPECT_EQ(ok(R"({"cmd": "click", "object": "HUD/Pause"})")["clicked"], true);
    // 3 from the direct call plus 2 from the Pause button's on_click.
    EXPECT_EQ(target().hits, 5);
    // A button that cannot be pressed is not a failed request: the answer is ok, with clicked
    // false and a reason. An object without a Button, further down, is an error.
    json locked = ok(R"({"cmd": "click", "object": "HUD/Locked"})");
    EXPECT_EQ(locked["clicked"], false);
    EXPECT_EQ(locked["reason"], "not interactable");
    // Had Locked fired, its argument of 100 would have made this 105.
    EXPECT_EQ(target().hits, 5);
    EXPECT_NE(error(R"({"cmd": "click", "object": "HUD/Label"})").find("has no Button"), std::string::npos);

    ok(R"({"cmd": "teleport", "object": "GameManager", "position": [5, 0, -2], "rotation": [0, 90, 0]})");
    json pos = ok(R"({"cmd": "get", "object": "GameManager", "property": "position"})")["value"];
    EXPECT_EQ(pos, json({5, 0, -2}));
    json rot = ok(R"({"cmd": "get", "object": "GameManager", "property": "rotation"})")["value"];
    // The angle is compared with a tolerance because it need not come back as exactly 90, while 5,
    // 0 and -2 above are exact in floating point.
    EXPECT_NEAR(rot[1].get<double>(), 90, 1e-3);
}

// A field is set through the scene files' reader: the same limits and reasons, and a value
// refused changes nothing.
TEST_F(ConsoleTest, SetsReflectedFieldsAsASceneFileWould) {
    // The value is pasted in as raw JSON, so a string needs its own quotes: "7" sends a number and
    // "\"7\"" a string. This also keeps spellings such as 8.0 and 1e39 as they are written.
    auto set = [](const std::string& field, const std::string& value) {
        return R"({"cmd": "set", "object": "GameManager", "component": "ConsoleTarget", "field": ")" + field +
               R"(", "value": )" + value + "}";
    };
    // The rows run in order, and the last one for each field leaves the value that the refused
    // rows must not disturb, so hits ends at 8 and speed at 0. 8.0 is accepted for an integer
    // because it is whole, and a colour of three numbers gets an alpha of 1.
    const struct {
        const char* field;
        const char* value;
        const char* after;  // the field's value once the request is answered
    } good[] = {
        {"hits", "7", "7"},
        {"hits", "8.0", "8"},
        {"speed", "2.5", "2.5"},
        {"speed", "0", "0.0"},
        {"aim", "[1, 2, 3]", "[1.0, 2.0, 3.0]"},
        {"tint", "[0.5, 0.25, 0]", "[0.5, 0.25, 0.0, 1.0]"},
        {"friend", "\"HUD/Pause\"", "\"HUD/Pause\""},
    };
    for (const auto& c : good)
        EXPECT_EQ(ok(set(c.field, c.value))["value"], json::parse(c.after)) << c.field << " = " << c.value;

    // 4294967296 is 2^32, which would become 0 if cut to 32 bits, and 1e39 is beyond the largest
    // float, about 3.4e38. In the aim rows the fault comes after two valid nines, so a reader that
    // stored elements as it went would leave 9s behind.
    const struct {
        const char* field;
        const char* value;
        const char* error;  // the start of the reason
    } bad[] = {
        {"hits", "1.5", "ConsoleTarget.hits: expected an integer from -2147483648 to 2147483647, got 1.5"},
        {"hits", "4294967296", "ConsoleTarget.hits: expected an integer from"},
        {"hits", "\"7\"", "ConsoleTarget.hits: expected an integer"},
        {"speed", "-1", "ConsoleTarget.speed: expected a number from 0 to"},
        {"speed", "1e39", "ConsoleTarget.speed: expected a number from 0 to 1000, got 1e+39"},
        {"aim", "[9, 9, \"x\"]", "ConsoleTarget.aim: [2]: expected a number"},
        {"aim", "[9, 9, 1e39]", "ConsoleTarget.aim: [2]: expected a finite number"},
        {"aim", "[9, 9]", "ConsoleTarget.aim: expected a list of 3 numbers"},
        {"tint", "[0, 0, 0, 1e39]", "ConsoleTarget.tint: [3]: expected a finite number"},
        {"friend", "null", "ConsoleTarget.friend is required, but null"},
        {"friend", "\"HUD/Nobody\"", "ConsoleTarget.friend: no object \"HUD/Nobody\""},
        {"nope", "1", "ConsoleTarget has no field 'nope'"},
    };
    // rfind with position 0 looks at the start of the text only, so this is a prefix test: the
    // reason must open with the expected words, not merely contain them.
    for (const auto& c : bad)
        EXPECT_EQ(error(set(c.field, c.value)).rfind(c.error, 0), 0u) << c.field << " = " << c.value;
    // Read from the component itself, so the check does not rely on the console's own answers.
    EXPECT_EQ(target().hits, 8);
    EXPECT_EQ(target().speed, 0.f);
    EXPECT_EQ(target().aim, engine::Vec3(1, 2, 3));
    EXPECT_EQ(target().tint, (engine::Color{0.5f, 0.25f, 0, 1}));
    // The path was resolved to the live object in the scene, so the reference and the lookup give
    // the same pointer.
    EXPECT_EQ(target().friend_object.get(), eng.scenes().current()->find_path("HUD/Pause"));

    EXPECT_NE(error(R"({"cmd": "set", "object": "GameManager", "component": "Text", "field": "text", "value": "x"})")
                  .find("has no Text"),
              std::string::npos);
    EXPECT_NE(error(R"({"cmd": "set", "object": "GameManager", "component": "ConsoleTarget", "field": "hits"})")
                  .find("missing \"value\""),
              std::string::npos);
    EXPECT_NE(error(R"({"cmd": "set", "object": "Nobody", "component": "ConsoleTarget", "field": "hits", "value": 1})")
                  .find("no object \"Nobody\""),
              std::string::npos);
}

// The physical numbers of the game's own parts keep to their bounds when the console sets them,
// and what was there stays.
TEST_F(ConsoleTest, PhysicalNumbersOutsideTheirBoundsAreRefused) {
    // The scene file has no truck, so one is made at run time, with a default-built component for
    // each type in the table.
    engine::GameObject& truck = eng.scenes().current()->create_object("Truck");
    truck.add_component<game::TruckHandling>();
    truck.add_component<engine::VehicleController>();
    truck.add_component<game::Waypoints1>();
    truck.add_component<engine::RoadStrip>();
    const struct {
        const char* component;
        const char* field;
        const char* value;
        const char* error;  // the start of the reason
    } bad[] = {
        {"TruckHandling", "mass", "2147483648", "TruckHandling.mass: expected a number from 0.001 to 1e+06, got 2.14748e+09"},
        {"VehicleController", "suspension_rest_length", "9.2e18", "VehicleController.suspension_rest_length: expected a number above 0 and at most 50"},
        {"Waypoints1", "speed", "1.8e19", "Waypoints1.speed: expected a number from 0 to 1000"},
        {"RoadStrip", "width", "-9.2e18", "RoadStrip.width: expected a number above 0 and at most 1000"},
        {"Waypoints1", "num", "-1", "Waypoints1.num: expected a number from 0 to 10000"},
    };
    // The same object, component and field text goes into all three requests, so the value read
    // before and after is the one that was refused. Comparing with the earlier reading keeps the
    // test free of the components' default values.
    for (const auto& c : bad) {
        const std::string where = std::string(R"("object": "Truck", "component": ")") + c.component + R"(", "field": ")" + c.field + "\"";
        const json before = ok(R"({"cmd": "get", )" + where + "}")["value"];
        EXPECT_EQ(error(R"({"cmd": "set", )" + where + R"(, "value": )" + c.value + "}").rfind(c.error, 0), 0u) << where;
        EXPECT_EQ(ok(R"({"cmd": "get", )" + where + "}")["value"], before) << where;
    }
}

// Numbers a float cannot hold, or that mean nothing where they go, are refused with the reason
// before anything is changed.
TEST_F(ConsoleTest, NumbersOutOfRangeAreRefusedWithTheReasonAndChangeNothing) {
    // Gives network a known settings first. The refused "ads" requests below mostly carry a valid
    // fill of 0, so a fill still at 0.5 shows that none was applied in part.
    ok(R"({"cmd": "ads", "provider": "a", "fill": 0.5, "outcome": "skipped"})");
    // Several rows pair a good value with a bad one: position 7, 7, 7 with a rotation of 720, and
    // level 5 with a time scale of 101. JSON objects here keep their keys sorted, and
    // "Current_level" sorts before "time_scale", so applying values one by one would already have
    // changed the level. The 1281 lies just past the right edge of a 1280 by 720 screen.
    const struct {
        const char* request;
        const char* reason;
    } bad[] = {
        {R"({"cmd": "touch", "phase": "down", "x": 1e39, "y": 1})", "\"x\": expected a finite number within"},
        {R"({"cmd": "touch", "phase": "down", "x": 1281, "y": 1})", "\"x\": expected a number from 0 to 1280, got 1281"},
        {R"({"cmd": "touch", "phase": "down", "x": 1, "y": -0.5})", "\"y\": expected a number from 0 to 720"},
        {R"({"cmd": "touch", "phase": "down", "x": 1, "y": 1, "pointer": -1})", "\"pointer\" is 0 (the mouse) or a finger"},
        {R"({"cmd": "teleport", "object": "GameManager", "position": [1e39, 0, 0]})", "\"position\": [0]: expected a finite"},
        {R"({"cmd": "teleport", "object": "GameManager", "position": [0, 2e5, 0]})",
         "\"position\": [1]: expected a number from -100000 to 100000"},
        {R"({"cmd": "teleport", "object": "GameManager", "position": [7, 7, 7], "rotation": [0, 720, 0]})",
         "\"rotation\": [1]: expected a number from -360 to 360"},
        {R"({"cmd": "state", "set": {"time_scale": 1e39}})", "\"time_scale\": expected a finite number"},
        {R"({"cmd": "state", "set": {"time_scale": -1}})", "\"time_scale\": expected a number from 0 to 100"},
        {R"({"cmd": "state", "set": {"Current_level": 5, "time_scale": 101}})", "\"time_scale\": expected a number from 0 to 100"},
        {R"({"cmd": "ads", "provider": "a", "fill": 2})", "\"fill\": expected a number from 0 to 1"},
        {R"({"cmd": "ads", "provider": "a", "fill": 0, "latency": -1})", "\"latency\": expected a number from 0"},
        {R"({"cmd": "ads", "provider": "a", "fill": 0, "outcome": "won"})", "unknown outcome 'won'"},
        {R"({"cmd": "ads", "provider": "a", "fill": 0, "video": "rewind"})", "\"video\" is finish"},
    };
    for (const auto& c : bad) EXPECT_EQ(error(c.request).rfind(c.reason, 0), 0u) << c.request;

    // Still the position from the scene file; 7, 7, 7 would mean the teleport had moved the object
    // before it looked at the rotation.
    EXPECT_EQ(ok(R"({"cmd": "get", "object": "GameManager", "property": "position"})")["value"], json({1, 2, 3}));
    json st = ok(R"({"cmd": "state"})");
    EXPECT_EQ(st["time_scale"], 1.0);
    EXPECT_EQ(st["Current_level"], 3);
    json a = ok(R"({"cmd": "ads"})")["state"]["network_a"];
    EXPECT_EQ(a["fill"], 0.5);
    EXPECT_EQ(a["outcome"], "skipped");
    // Nothing reached the UI either.
    ok(R"({"cmd": "step", "frames": 1})");
    // The frame stepped just before matters: touches are delivered with the next frame, so without
    // it the list would be empty even if a touch had been accepted.
    EXPECT_TRUE(engine::Input::get().pointers().empty());
}

TEST_F(ConsoleTest, StepsFramesAndGameTimeAndSwitchesScenes) {
    EXPECT_EQ(ok(R"({"cmd": "step", "frames": 3})")["frames"], 3);
    EXPECT_EQ(target().frames, 3);
    ok(R"({"cmd": "step", "seconds": 0.5})");  // at 0.1 s a frame
    // 3 frames from the first request and 0.5 / 0.1 = 5 from the second.
    EXPECT_EQ(target().frames, 8);
    // 8 frames of 0.1 s; the tolerance is there because 0.1 has no exact binary form and the error
    // adds up.
    EXPECT_NEAR(engine::Time::now(), 0.8, 1e-4);

    json s = ok(R"({"cmd": "scene"})");
    EXPECT_EQ(s["index"], 0);
    EXPECT_EQ(s["name"], "Main");
    // "load" takes a name or an index, and the answer already describes the new scene with no
    // frame stepped in between.
    s = ok(R"({"cmd": "scene", "load": "Second"})");
    EXPECT_EQ(s["index"], 1);
    EXPECT_EQ(ok(R"({"cmd": "find", "object": "Other"})")["exists"], true);
    EXPECT_EQ(ok(R"({"cmd": "scene", "load": 0})")["name"], "Main");
    EXPECT_NE(error(R"({"cmd": "scene", "load": "Nowhere"})").find("no scene"), std::string::npos);
    // The build list has two scenes, so 0 and 1 are the only valid indices.
    EXPECT_NE(error(R"({"cmd": "scene", "load": 9})").find("no scene"), std::string::npos);
}

TEST_F(ConsoleTest, TouchesAndKeysArriveInTheNextFrame) {
    // The pause button sits in the middle of the screen.
    ok(R"({"cmd": "touch", "phase": "down", "x": 640, "y": 360, "pointer": 1})");
    // Gives the press a frame of its own before the finger moves and lifts.
    ok(R"({"cmd": "step", "frames": 1})");
    ok(R"({"cmd": "touch", "phase": "move", "x": 650, "y": 360, "pointer": 1})");
    ok(R"({"cmd": "touch", "phase": "up", "x": 650, "y": 360, "pointer": 1})");
    // The release has been queued but no frame has run, so the button has not fired yet. It fires
    // in the next one, since 10 units off the middle is still on Pause.
    EXPECT_EQ(target().hits, 0);
    ok(R"({"cmd": "step", "frames": 1})");
    EXPECT_EQ(target().hits, 2);

    ok(R"({"cmd": "key", "key": "space"})");
    ok(R"({"cmd": "step", "frames": 2})");
    // Two frames ran but the press counts once, because key_down holds for a single frame.
    EXPECT_EQ(target().spaces, 1);
    EXPECT_NE(error(R"({"cmd": "key", "key": "f13"})").find("unknown key"), std::string::npos);
    EXPECT_NE(error(R"({"cmd": "touch", "phase": "hover", "x": 1, "y": 1})").find("down, move or up"), std::string::npos);
}

TEST_F(ConsoleTest, PrefsStateAndLog) {
    ok(R"({"cmd": "prefs", "key": "levels", "set": 4})");
    ok(R"({"cmd": "prefs", "key": "name", "set": "Rex"})");
    EXPECT_EQ(engine::prefs::get_int("levels"), 4);
    json p = ok(R"({"cmd": "prefs", "key": "name"})");
    EXPECT_EQ(p["string"], "Rex");
    EXPECT_EQ(p["exists"], true);
    // Asking for a key that was not set succeeds and gives 0; "exists" is what tells it from a
    // stored 0.
    EXPECT_EQ(ok(R"({"cmd": "prefs", "key": "missing"})")["int"], 0);
    EXPECT_FALSE(error(R"({"cmd": "prefs", "key": "levels", "set": 1.5})").empty());

    // A write the file did not take is not answered as done, and the run keeps the value.
    EXPECT_FALSE(engine::prefs::open("/proc/sirenhound-none/prefs.db"));  // nothing can be made there
    EXPECT_EQ(error(R"({"cmd": "prefs", "key": "gamecoins", "set": 200})"),
              "\"gamecoins\" is kept for this run but not saved: the save file cannot be opened");
    // The failed save leaves the new value in memory, so a caller that sees the error must not
    // conclude that the old value still stands.
    EXPECT_EQ(ok(R"({"cmd": "prefs", "key": "gamecoins"})")["int"], 200);
    engine::prefs::close();

    // The answer carries the whole shared state, including values the request did not name, such
    // as listener_volume.
    json st = ok(R"({"cmd": "state", "set": {"Current_level": 7, "time_scale": 0.5}})");
    EXPECT_EQ(st["Current_level"], 7);
    EXPECT_EQ(st["time_scale"], 0.5);
    EXPECT_EQ(st["listener_volume"], 1.0);
    EXPECT_EQ(game::state::Current_level, 7);
    // A key that matches no shared state, here with two letters swapped, is refused rather than
    // ignored, so a typing slip in a request does not pass as done.
    EXPECT_NE(error(R"({"cmd": "state", "set": {"Current_levle": 7}})").find("no shared state"), std::string::npos);

    // Drops the lines logged so far, such as any from starting the game, so that exactly one is
    // left to report.
    engine::log::take_new_lines();
    engine::log::debug("Level started");
    json lines = ok(R"({"cmd": "log"})")["lines"];
    // ASSERT stops the test here, because the next line reads element 0.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"], "Level started");
    // Reading the log uses it up: a line is reported once, so the second request finds none.
    EXPECT_TRUE(ok(R"({"cmd": "log"})")["lines"].empty());
}

TEST_F(ConsoleTest, AdsAndAnalytics) {
    // The request names the network "a", while the state lists it under "network_a".
    json a = ok(R"({"cmd": "ads", "provider": "a", "fill": 0, "outcome": "skipped"})");
    EXPECT_EQ(a["state"]["network_a"]["fill"], 0.0);
    EXPECT_EQ(a["state"]["network_a"]["outcome"], "skipped");
    // "video" acts on an ad that is showing, so with none on screen even a valid value is an
    // error.
    EXPECT_NE(error(R"({"cmd": "ads", "video": "finish"})").find("no video on screen"), std::string::npos);
    EXPECT_FALSE(error(R"({"cmd": "ads", "provider": "c", "fill": 1})").empty());

    services::analytics::record("level_start", {{"level_index", 3}});
    json events = ok(R"({"cmd": "analytics"})")["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["values"]["level_index"], 3);
    // Only level_start was recorded, so a query for another name gives an empty list and not an
    // error.
    EXPECT_TRUE(ok(R"({"cmd": "analytics", "name": "level_complete"})")["events"].empty());
}

TEST_F(ConsoleTest, BadLinesGetAnErrorAndTheGameGoesOn) {
    // Ten thousand open brackets that are not closed: the parser has to turn down deep nesting
    // with an ordinary error instead of running out of stack.
    std::string deep(10000, '[');
    const std::string bad[] = {
        "garbage",
        "[1, 2]",
        "{}",
        R"({"cmd": 5})",
        R"({"cmd": "fly"})",
        R"({"cmd": "step"})",
        R"({"cmd": "step", "frames": -1})",
        R"({"cmd": "step", "frames": "ten"})",
        R"({"cmd": "get", "object": 12, "property": "active"})",
        R"({"cmd": "teleport", "object": "GameManager", "position": [1, "x", 3]})",
        R"({"cmd": "touch", "phase": "down", "x": 1, "y": 1, "pointer": 1e40})",
        "{\"cmd\": \"find\", \"object\": \"\xff\xfe\"}",  // not UTF-8: still answered
        deep,
    };
    // ask() parses each answer, and the parser rejects invalid UTF-8, so the reply to the line
    // with broken bytes must itself be well formed.
    for (const std::string& line : bad) {
        json a = ask(line);
        // Cut to 80 characters so that a failure on the deeply nested line does not print all of
        // it.
        EXPECT_EQ(a["ok"], false) << line.substr(0, 80);
        EXPECT_FALSE(a.value("error", "").empty()) << line.substr(0, 80);
    }
    // The id comes back on errors too, so a client can match any answer to its request.
    EXPECT_EQ(ask(R"({"cmd": "fly", "id": "r1"})")["id"], "r1");
    EXPECT_EQ(ok(R"({"cmd": "step", "frames": 1})")["frames"], 1);
}

// An integer that does not fit where it goes is refused, never wrapped onto another value.
TEST_F(ConsoleTest, IntegersOutsideTheirRangeAreRefusedAndChangeNothing) {
    // Starts from Second, index 1, so that an index wrapped to 0 would show as a switch to Main.
    ok(R"({"cmd": "scene", "load": "Second"})");
    ok(R"({"cmd": "prefs", "key": "levels", "set": 4})");
    // The numbers are chosen for what they would become in 32 bits: 4294967296 gives 0,
    // -4294967295 gives 1, 4294967300 gives 4 and 4294967299 gives 3. The last two equal the
    // values already held, so there only the error reveals a wrap. 18446744073709551616 is 2^64,
    // too big even for an unsigned 64-bit integer, and 2147483648 is one more than a 32-bit int
    // can hold.
    const std::string bad[] = {
        R"({"cmd": "scene", "load": 4294967296})",
        R"({"cmd": "scene", "load": -4294967295})",
        R"({"cmd": "scene", "load": 18446744073709551616})",
        R"({"cmd": "step", "frames": 1e300})",
        R"({"cmd": "step", "seconds": -1e300})",
        R"({"cmd": "prefs", "key": "levels", "set": 4294967300})",
        R"({"cmd": "state", "set": {"Current_level": 4294967299}})",
        R"({"cmd": "touch", "phase": "down", "x": 1, "y": 1, "pointer": 2147483648})",
    };
    for (const std::string& line : bad) EXPECT_FALSE(error(line).empty()) << line;
    EXPECT_EQ(ok(R"({"cmd": "scene"})")["name"], "Second");
    EXPECT_EQ(ok(R"({"cmd": "prefs", "key": "levels"})")["int"], 4);
    EXPECT_EQ(ok(R"({"cmd": "state"})")["Current_level"], 3);

    // GameManager exists only in Main, and loading it again brings a new target with hits at 0.
    ok(R"({"cmd": "scene", "load": 0})");
    EXPECT_FALSE(error(R"({"cmd": "call", "object": "GameManager", "component": "ConsoleTarget",
                           "operation": "Hit", "arg": 4294967297})").empty());
    // 4294967297 is 2^32 + 1, so a wrapped argument would have left 1 here.
    EXPECT_EQ(target().hits, 0);
}

TEST_F(ConsoleTest, RunAnswersEachLineInOrderUntilQuit) {
    // Six lines go in and four answers are expected: the empty line is skipped and the one after
    // "quit" is not carried out. The line ending in a carriage return still gets an answer.
    std::istringstream in(
        "{\"cmd\": \"scene\", \"id\": 1}\n"
        "\n"
        "oops\r\n"
        "{\"cmd\": \"step\", \"frames\": 2, \"id\": 3}\n"
        "{\"cmd\": \"quit\", \"id\": 4}\n"
        "{\"cmd\": \"step\", \"frames\": 2, \"id\": 5}\n");
    std::ostringstream out;
    console.run(in, out);
    std::istringstream answers(out.str());
    std::vector<json> got;
    for (std::string line; std::getline(answers, line);) got.push_back(json::parse(line));
    // ASSERT, as the checks below index all four answers.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0]["id"], 1);
    EXPECT_EQ(got[1]["ok"], false);
    EXPECT_EQ(got[2]["id"], 3);
    // "quit" is answered like the other requests before run() returns.
    EXPECT_EQ(got[3]["id"], 4);
    EXPECT_TRUE(console.quit());
    // Only the first "step" ran; the one after "quit" would have made this 4.
    EXPECT_EQ(target().frames, 2);
}

}  // namespace
