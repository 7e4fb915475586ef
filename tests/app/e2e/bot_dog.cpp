/*
 * Plays the dog walk through the console with touches on the on-screen joystick and jump button.
 * walk_dog() steps the game until the controls show, finds the dog, its route and the buttons'
 * places, then loops: step, read the dog's pose, drop passed route points, queue touches for the
 * next round. steer_dog() turns pose and target into a stick direction. Time is counted from the
 * frames requested, so fixed_dt must equal the step the game was launched with.
 */
#include "bot_dog.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bot {

namespace {

constexpr double kLookEvery = 0.05;     // game seconds between looks at the dog
constexpr double kOpeningLimit = 20;    // the controls must show by then
constexpr double kWalkLimit = 150;      // and the truck be met by then
constexpr float kReached = 2.5f;        // units from a route point that count as there
constexpr float kTakeOff = 1.2f;        // units from a jump point to take off
constexpr int kStickFinger = 1, kJumpFinger = 2;
constexpr double kDegrees = 180.0 / 3.14159265358979;

// Passes the answer through and keeps only the first failure, so several calls can be made and
// error tested once afterwards.
json ok(const json& answer, const std::string& what, std::string& error) {
    if (!answer.value("ok", false) && error.empty()) error = what + ": " + answer.value("error", answer.dump());
    return answer;
}

bool active(const json& answer) { return answer.value("ok", false) && answer.value("value", false); }

json field(const std::string& object, const char* component, const char* name) {
    return {{"cmd", "get"}, {"object", object}, {"component", component}, {"field", name}};
}

// A rectangle's centre and size on the screen, from its fields: one placed straight on the
// canvas, which the headless screen shows at scale 1.
struct ScreenRect {
    float cx = 0, cy = 0, w = 0, h = 0;
};

ScreenRect rect_of(ConsoleClient& game, const std::string& object, std::string& error) {
    auto get = [&](const char* f) { return ok(game.send(field(object, "RectTransform", f)), object, error)["value"]; };
    const json anchor = get("anchor_min"), pivot = get("pivot"), pos = get("anchored_position"), size = get("size");
    // Must come before the indexing below, because a failed get leaves no array to index.
    if (!error.empty()) return {};
    const json screen = game.send({{"cmd", "state"}});
    const float sw = screen.value("screen_width", 1280.f), sh = screen.value("screen_height", 720.f);
    ScreenRect r;
    r.w = size[0].get<float>();
    r.h = size[1].get<float>();
    // The last term moves from the pivot to the centre. With anchor 1 on a screen 1280 wide,
    // position -20, pivot 1 and width 200, cx is 1280 - 20 - 100 = 1160.
    r.cx = anchor[0].get<float>() * sw + pos[0].get<float>() + (0.5f - pivot[0].get<float>()) * r.w;
    r.cy = anchor[1].get<float>() * sh + pos[1].get<float>() + (0.5f - pivot[1].get<float>()) * r.h;
    return r;
}

json touch(const char* phase, int finger, float x, float y) {
    return {{"cmd", "touch"}, {"phase", phase}, {"pointer", finger}, {"x", x}, {"y", y}};
}

// The first object named `name` under `path`, depth first; empty when there is none.
std::string find_below(ConsoleClient& game, const std::string& path, const std::string& name) {
    const json found = game.send({{"cmd", "find"}, {"object", path}});
    if (!found.value("exists", false)) return {};
    for (const json& child : found.value("children", json::array())) {
        const std::string child_path = path + "/" + child.get<std::string>();
        if (child.get<std::string>() == name) return child_path;
        if (std::string deeper = find_below(game, child_path, name); !deeper.empty()) return deeper;
    }
    return {};
}

std::vector<DogPoint> read_dog_route(ConsoleClient& game, const std::string& route) {
    std::vector<DogPoint> points;
    const json found = game.send({{"cmd", "find"}, {"object", route}});
    std::vector<json> requests;
    std::vector<std::string> names;
    for (const json& n : found.value("children", json::array())) {
        names.push_back(n.get<std::string>());
        requests.push_back({{"cmd", "get"}, {"object", route + "/" + names.back()}, {"property", "position"}});
    }
    // names runs parallel to the answers, so the index still pairs them when a point without a
    // full position is skipped.
    const std::vector<json> answers = game.send_all(requests);
    for (size_t i = 0; i < answers.size(); ++i) {
        const json v = answers[i].value("value", json::array());
        if (v.size() < 3) continue;
        points.push_back({{v[0].get<float>(), v[2].get<float>()}, names[i].starts_with("Jump")});
    }
    return points;
}

}  // namespace

Stick steer_dog(const Point& at, float yaw, const Point& target) {
    const float bearing = static_cast<float>(std::atan2(target.x - at.x, target.z - at.z) * kDegrees);
    // Wraps the turn into -180 to 180 so the dog takes the shorter way: bearing -170 and yaw 170
    // give -340 + 540 = 200, then 200 - 180 = 20 to the right.
    float error = std::fmod(bearing - yaw + 540.f, 360.f) - 180.f;  // right positive
    Stick s;
    s.x = std::clamp(error / 25.f, -1.f, 1.f);
    s.z = std::abs(error) > 50 ? 0.15f : 1.f;
    // An error of 20 gives (0.8, 1), which is longer than 1 and is scaled to about (0.62, 0.78),
    // keeping its direction.
    const float length = std::hypot(s.x, s.z);
    if (length > 1) {
        s.x /= length;
        s.z /= length;
    }
    return s;
}

DogWalk walk_dog(ConsoleClient& game, const std::string& controller, double fixed_dt) {
    DogWalk walk;
    std::string error;
    const auto ref = [&](const char* name) {
        const json v = ok(game.send(field(controller, "GameController", name)), name, error)["value"];
        return v.is_string() ? v.get<std::string>() : std::string();
    };
    const std::string controls = ref("Dogcanvas"), hud = ref("HUD");
    if (controls.empty() || hud.empty()) {
        walk.detail = "the GameController names no Dogcanvas or HUD " + error;
        return walk;
    }
    // A fixed_dt of 1/60 gives 3 frames. The minimum of 1 matters for long steps: 0.2 would round
    // to 0, and the loops below would count no time and miss their limits.
    const int frames = std::max(1, static_cast<int>(std::lround(kLookEvery / fixed_dt)));
    const json step = {{"cmd", "step"}, {"frames", frames}};

    // The opening: its camera move ends in DoGCam, which shows the controls.
    double t = 0;
    // A game that has gone answers ok false, which reads as inactive, so the loop still ends at
    // the limit.
    while (!active(game.send({{"cmd", "get"}, {"object", controls}, {"property", "active"}}))) {
        game.send(step);
        t += frames * fixed_dt;
        if (t > kOpeningLimit) {
            walk.detail = "the dog controls never showed";
            return walk;
        }
    }
    walk.opening = t;
    game.send(step);  // the controls' first frame looks the dogs up

    const std::string stick = find_below(game, controls, "Joystick");
    const std::string jump = find_below(game, controls, "Jump");
    const json dog_ref = ok(game.send(field(controls, "onclickCanves", "player")), "onclickCanves.player", error)["value"];
    if (stick.empty() || jump.empty() || !dog_ref.is_string()) {
        walk.detail = "no joystick, jump button or walking dog " + error;
        return walk;
    }
    const std::string dog = dog_ref.get<std::string>();
    // The route of the walk the dog stands in: the nearest "DogRoute" to the dog's start.
    std::string route;
    // dummyCar is tried before Levels, inactive holders are skipped, and the first route found is
    // used.
    for (const std::string& holder : {ref("dummyCar"), ref("Levels")}) {
        if (holder.empty() || !active(game.send({{"cmd", "get"}, {"object", holder}, {"property", "active"}}))) continue;
        std::string found = find_below(game, holder, "DogRoute");
        // Under Levels only the current level's child is searched, as another level may have a
        // DogRoute too. Current_level counts from 1, so 3 selects names[2]; a number out of range
        // finds nothing.
        if (holder == ref("Levels")) {
            const json state = game.send({{"cmd", "state"}});
            const json names = game.send({{"cmd", "find"}, {"object", holder}}).value("children", json::array());
            const int level = state.value("Current_level", 0);
            found = level >= 1 && static_cast<size_t>(level) <= names.size()
                        ? find_below(game, holder + "/" + names[static_cast<size_t>(level - 1)].get<std::string>(), "DogRoute")
                        : std::string();
        }
        if (!found.empty()) {
            route = found;
            break;
        }
    }
    const std::vector<DogPoint> points = route.empty() ? std::vector<DogPoint>{} : read_dog_route(game, route);
    if (points.empty()) {
        walk.detail = "the dog's walk has no DogRoute";
        return walk;
    }
    const ScreenRect s = rect_of(game, stick, error), j = rect_of(game, jump, error);
    if (!error.empty()) {
        walk.detail = error;
        return walk;
    }

    size_t next = 1;
    bool held = false;
    double walked = 0;
    // The order matters: the step comes first so that the three reads see its result, and the code
    // below picks answers by their place in this list.
    const std::vector<json> look = {step,
                                    {{"cmd", "get"}, {"object", dog}, {"property", "position"}},
                                    {{"cmd", "get"}, {"object", dog}, {"property", "rotation"}},
                                    {{"cmd", "get"}, {"object", hud}, {"property", "active"}}};
    std::vector<json> requests;
    for (;;) {
        for (const json& r : look) requests.push_back(r);
        const std::vector<json> answers = game.send_all(requests);
        requests.clear();
        // Touches queued in the last round come ahead of the look. A jump and a stick move make
        // three touches, so there are seven answers, base is 3 and the HUD is at index 6.
        const size_t base = answers.size() - look.size();
        walked += frames * fixed_dt;
        if (active(answers[base + 3])) {
            walk.met_truck = true;
            break;
        }
        const json p = answers[base + 1].value("value", json::array()), r = answers[base + 2].value("value", json::array());
        // A game that has gone also ends here, as its error answers carry no value.
        if (p.size() < 3 || r.size() < 3) {
            walk.detail = "the walking dog went away before meeting the truck";
            break;
        }
        if (walked > kWalkLimit) {
            walk.detail = "the walk took too long";
            break;
        }
        const Point at{p[0].get<float>(), p[2].get<float>()};
        // Distance on the ground, without height. The test below also drops a missed point: if it
        // and the one after are 10 apart, being within 9.5 of the latter is enough. The last point
        // is never dropped and stays the target.
        const auto dist = [&](size_t i) { return std::hypot(points[i].at.x - at.x, points[i].at.z - at.z); };
        // Past a point once it is near, or once the one after it is nearer than it is to that one.
        while (next + 1 < points.size() &&
               (dist(next) < (points[next].jump ? kTakeOff : kReached) ||
                dist(next + 1) < std::hypot(points[next + 1].at.x - points[next].at.x,
                                            points[next + 1].at.z - points[next].at.z) - 0.5f)) {
            // Press and release go out together before the next step, on their own finger so the
            // stick stays held.
            if (points[next].jump) {
                requests.push_back(touch("down", kJumpFinger, j.cx, j.cy));
                requests.push_back(touch("up", kJumpFinger, j.cx, j.cy));
                ++walk.jumps;
            }
            ++next;
        }
        const Stick dir = steer_dog(at, r[1].get<float>(), points[next].at);
        // Half the joystick's size is full deflection: a dir.x of 0.6 on a width of 200 lands 60
        // right of centre. The finger goes down once and only moves after that.
        requests.push_back(touch(held ? "move" : "down", kStickFinger, s.cx + dir.x * s.w / 2, s.cy + dir.z * s.h / 2));
        held = true;
    }
    // Every way out of the loop passes here, so a held finger is lifted after a failure too.
    if (held) game.send(touch("up", kStickFinger, s.cx, s.cy));
    walk.walk = walked;
    return walk;
}

}  // namespace bot
