#include "bot_level.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace bot {

namespace {

constexpr const char* kCheckpointTag = "CheckPoints";
constexpr const char* kGoalTags[] = {"Complete", "completeDog", "compCam"};
// Route markers: "Route" under the level object, or the level generator's "Path".
constexpr const char* kRouteNames[] = {"Route", "Path"};
// Below the lowest route point by this much, the truck has left the world.
constexpr float kFallDepth = 15;
// Game time past the countdown's start before a level that neither ends nor counts down
// (a show that never finishes) is given up.
constexpr double kGraceAfterCountdown = 60;

// A console answer the bot cannot go on without.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json must(const json& answer, const std::string& what) {
    if (!answer.value("ok", false)) throw Refused(what + ": " + answer.value("error", answer.dump()));
    return answer;
}

json get_field(ConsoleClient& game, const std::string& object, const char* component, const char* field) {
    return must(game.send({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", field}}),
                std::string(component) + "." + field)["value"];
}

std::string path_or_empty(const json& value) { return value.is_string() ? value.get<std::string>() : ""; }

std::string controller_path(ConsoleClient& game) {
    const json found = must(game.send({{"cmd", "find"}, {"object", {{"component", "GameController"}}}}), "GameController");
    if (!found.value("exists", false)) throw Refused("the scene has no GameController");
    return found["path"];
}

json get_request(const std::string& object, const char* property) {
    return {{"cmd", "get"}, {"object", object}, {"property", property}};
}

// Visits an object and everything under it in scene order, each with its "find" answer.
void walk(ConsoleClient& game, const std::string& path, const json& found,
          const std::function<void(const std::string&, const json&)>& visit) {
    visit(path, found);
    std::vector<json> requests;
    std::vector<std::string> paths;
    for (const json& name : found.value("children", json::array())) {
        paths.push_back(path + "/" + name.get<std::string>());
        requests.push_back({{"cmd", "find"}, {"object", paths.back()}});
    }
    const std::vector<json> answers = game.send_all(requests);
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].value("exists", false)) walk(game, paths[i], answers[i], visit);
}

json find(ConsoleClient& game, const std::string& path) {
    return must(game.send({{"cmd", "find"}, {"object", path}}), "find " + path);
}

bool has(const json& list, const std::string& item) {
    return list.is_array() && std::find(list.begin(), list.end(), item) != list.end();
}

struct Ground {
    std::vector<Point> points;
    float lowest = 0;
};

Ground positions_of(ConsoleClient& game, const std::vector<std::string>& paths) {
    std::vector<json> requests;
    for (const std::string& p : paths) requests.push_back(get_request(p, "position"));
    Ground g;
    g.lowest = INFINITY;
    for (const json& answer : game.send_all(requests)) {
        const json v = must(answer, "position")["value"];
        g.points.push_back({v[0].get<float>(), v[2].get<float>()});
        g.lowest = std::min(g.lowest, v[1].get<float>());
    }
    return g;
}

// The "Skip" button on the intro overlay: the button bound to the "Skip" command, else the
// button named so.
std::string skip_button(ConsoleClient& game, const std::string& overlay) {
    if (overlay.empty()) return {};
    std::string by_binding, by_name;
    walk(game, overlay, find(game, overlay), [&](const std::string& path, const json& found) {
        if (!has(found["components"], "Button")) return;
        const json bindings = game.send({{"cmd", "get"}, {"object", path}, {"component", "Button"}, {"field", "on_click"}})
                                  .value("value", json::array());
        for (const json& b : bindings)
            if (b.is_object() && b.value("arg", json()) == "Skip" && by_binding.empty()) by_binding = path;
        if (path.ends_with("/Skip") && by_name.empty()) by_name = path;
    });
    return by_binding.empty() ? by_name : by_binding;
}

struct Sample {
    double time = 0;
    float x = 0, y = 0, z = 0, yaw = 0;
};

Sample read_sample(const json& step, const json& position, const json& rotation) {
    const json p = must(position, "truck position")["value"];
    const json r = must(rotation, "truck rotation")["value"];
    return {must(step, "step")["time"].get<double>(), p[0].get<float>(), p[1].get<float>(), p[2].get<float>(),
            r[1].get<float>()};
}

Chassis read_chassis(ConsoleClient& game, const std::string& truck) {
    auto field = [&](const char* name) { return get_field(game, truck, "VehicleController", name).get<float>(); };
    Chassis c;
    c.top_speed = field("speed") * field("speed_scale");
    c.max_steer_angle = field("max_steer_angle");
    c.top_speed_steer_angle = field("top_speed_steer_angle");
    c.steer_speed = field("steer_speed");
    c.wheelbase = field("front_axle") - field("rear_axle");
    c.brake_deceleration = field("brake_deceleration");
    return c;
}

void press(std::vector<json>& requests, const char* key, bool was, bool now) {
    if (was != now) requests.push_back({{"cmd", "key"}, {"key", key}, {"action", now ? "down" : "up"}});
}

std::vector<json> key_changes(const Keys& was, const Keys& now) {
    std::vector<json> out;
    press(out, "up", was.up, now.up);
    press(out, "down", was.down, now.down);
    press(out, "left", was.left, now.left);
    press(out, "right", was.right, now.right);
    return out;
}

bool active(const json& answer) { return answer.value("ok", false) && answer.value("value", false); }

// The level's panels and truck, as the controller names them.
struct Stage {
    std::string controller, truck, complete, fail, offer, overlay;
};

Stage read_stage(ConsoleClient& game) {
    Stage s;
    s.controller = controller_path(game);
    auto ref = [&](const char* field) { return path_or_empty(get_field(game, s.controller, "GameController", field)); };
    s.complete = ref("Complete_panel");
    s.fail = ref("Fail_panel");
    s.offer = ref("rewarded_panel");
    s.overlay = ref("canvas3");
    if (s.complete.empty()) throw Refused("the GameController has no Complete_panel");
    const json trucks = get_field(game, s.controller, "GameController", "player");
    const int car = must(game.send({{"cmd", "state"}}), "state").value("Current_car", 0);
    if (!trucks.is_array() || trucks.empty()) throw Refused("the GameController has no trucks");
    const size_t index = car >= 0 && static_cast<size_t>(car) < trucks.size() ? static_cast<size_t>(car) : 0;
    s.truck = path_or_empty(trucks[index]);
    if (s.truck.empty()) throw Refused("the chosen truck entry is empty");
    return s;
}

}  // namespace

const char* ending_name(Ending e) {
    switch (e) {
        case Ending::Completed: return "completed";
        case Ending::Failed: return "failed";
        case Ending::OutOfTime: return "out of time";
        case Ending::FellOff: return "fell off";
        case Ending::Stalled: return "stalled";
        case Ending::NoRoute: return "no route";
        case Ending::NotReady: return "not ready";
    }
    return "?";
}

LevelRoute read_route(ConsoleClient& game, int level) {
    LevelRoute route;
    const std::string levels = path_or_empty(get_field(game, controller_path(game), "GameController", "Levels"));
    if (levels.empty()) {
        route.why_empty = "the GameController has no Levels";
        return route;
    }
    const json names = find(game, levels).value("children", json::array());
    if (level < 1 || static_cast<size_t>(level) > names.size()) {
        route.why_empty = "no level object " + std::to_string(level) + " under " + levels;
        return route;
    }
    const std::string level_path = levels + "/" + names[static_cast<size_t>(level - 1)].get<std::string>();

    for (const char* name : kRouteNames) {
        const json markers = find(game, level_path + "/" + name);
        if (!markers.value("exists", false) || markers["children"].empty()) continue;
        std::vector<std::string> paths;
        for (const json& n : markers["children"]) paths.push_back(markers["path"].get<std::string>() + "/" + n.get<std::string>());
        const Ground ground = positions_of(game, paths);
        route.points = ground.points;
        route.lowest = ground.lowest;
        route.source = "route markers";
        return route;
    }

    std::vector<std::string> stops;
    std::string goal;
    walk(game, level_path, find(game, level_path), [&](const std::string& path, const json& found) {
        const std::string tag = found.value("tag", "");
        if (tag == kCheckpointTag) stops.push_back(path);
        for (const char* g : kGoalTags)
            if (tag == g && goal.empty()) goal = path;
    });
    if (goal.empty()) {
        route.why_empty = level_path + " has no goal";
        return route;
    }
    stops.push_back(goal);
    const Ground ground = positions_of(game, stops);
    route.points = ground.points;
    route.lowest = ground.lowest;
    route.source = "checkpoints";
    return route;
}

BotRun play_level(ConsoleClient& game, int level, const BotOptions& opt) {
    BotRun run;
    Keys held;
    try {
        must(game.send({{"cmd", "step"}, {"frames", 2}}), "step");  // scene set up, intro shown
        const LevelRoute route = read_route(game, level);
        if (route.points.empty()) {
            run.ending = Ending::NoRoute;
            run.detail = route.why_empty;
            return run;
        }
        const Stage stage = read_stage(game);

        if (const std::string skip = skip_button(game, stage.overlay); !skip.empty()) {
            const json clicked = must(game.send({{"cmd", "click"}, {"object", skip}}), "click " + skip);
            if (!clicked.value("clicked", false))
                throw Refused("the Skip button did not take the click: " + clicked.value("reason", ""));
        } else {
            throw Refused("no Skip button on the intro overlay");
        }

        std::vector<json> look{{{"cmd", "step"}, {"frames", 1}},
                               get_request(stage.truck, "position"),
                               get_request(stage.truck, "rotation"),
                               {{"cmd", "get"}, {"object", stage.controller}, {"component", "GameController"}, {"field", "Game_timing"}},
                               get_request(stage.complete, "active"),
                               {{"cmd", "state"}}};
        const size_t first_panel = look.size();
        for (const std::string* p : {&stage.fail, &stage.offer})
            if (!p->empty()) look.push_back(get_request(*p, "active"));

        std::vector<json> answers = game.send_all(look);
        Sample last = read_sample(answers[0], answers[1], answers[2]);
        const double start_time = last.time;
        run.countdown_start = run.countdown_left = must(answers[3], "Game_timing")["value"].get<double>();

        std::vector<Point> points{{last.x, last.z}};
        points.insert(points.end(), route.points.begin(), route.points.end());
        RouteFollower driver(points, read_chassis(game, stage.truck), opt.tuning);
        run.route_length = driver.length();
        const float fall_line = std::min(route.lowest, last.y) - kFallDepth;

        float speed = 0;
        double scale = 1;
        const double frame_cap = (run.countdown_start + kGraceAfterCountdown) / opt.fixed_dt * 4;
        for (double frames_run = 0;; ) {
            const double frame_game = opt.fixed_dt * std::max(scale, 1e-3);
            const int frames = std::clamp(static_cast<int>(std::lround(opt.decision_interval / frame_game)), 1, 120);
            const float yaw = last.yaw;
            const Keys keys = driver.decide({{last.x, last.z}, yaw, speed}, static_cast<float>(frames * frame_game));
            std::vector<json> requests = key_changes(held, keys);
            const size_t offset = requests.size();
            held = keys;
            look[0]["frames"] = frames;
            requests.insert(requests.end(), look.begin(), look.end());
            answers = game.send_all(requests);
            answers.erase(answers.begin(), answers.begin() + static_cast<long>(offset));
            frames_run += frames;

            const Sample now = read_sample(answers[0], answers[1], answers[2]);
            const double dt = now.time - last.time;
            if (dt > 1e-6) {
                const float heading = yaw * 3.14159265f / 180.f;
                speed = static_cast<float>(((now.x - last.x) * std::sin(heading) + (now.z - last.z) * std::cos(heading)) / dt);
            }
            if (scale < 1) run.slow_motion += dt;
            last = now;
            scale = must(answers[5], "state").value("time_scale", 1.0);
            run.countdown_left = answers[3].value("value", run.countdown_left);
            run.game_time = now.time - start_time;
            run.progress = driver.progress();

            bool failed = false;
            for (size_t i = first_panel; i < answers.size(); ++i) failed = failed || active(answers[i]);
            if (active(answers[4])) run.ending = Ending::Completed;
            else if (run.countdown_left <= 0) run.ending = Ending::OutOfTime;
            else if (failed) run.ending = Ending::Failed;
            else if (now.y < fall_line) run.ending = Ending::FellOff;
            else if (run.game_time > run.countdown_start + kGraceAfterCountdown || frames_run > frame_cap)
                run.ending = Ending::Stalled;
            else continue;
            break;
        }
    } catch (const Refused& e) {
        run.ending = Ending::NotReady;
        run.detail = e.what();
    }
    game.send_all(key_changes(held, Keys{}));
    return run;
}

}  // namespace bot
