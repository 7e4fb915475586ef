/*
 * Plays one level through console requests, from the intro or dog walk to an ending. The route is
 * read first, then the scene paths of the truck and panels, and then the opening is passed,
 * because the drive starts from where the truck stands after it. From there a loop repeats: the
 * driver picks keys from the last look, the key changes and a batch of frames go out together, and
 * the answers become the next look. Answers are matched to requests by position, so the order
 * within a batch matters. A refused answer travels as an exception that play_level turns into an
 * ending.
 */
#include "bot_level.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace bot {

namespace {

constexpr const char* kCheckpointTag = "CheckPoints";
// The order of this list does not matter: the goal is the first object in scene order that carries
// one of these tags.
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

// Returns the answer itself, so a caller can index into the result directly. An answer without
// "ok" counts as refused, and one without an "error" text is quoted whole in the message.
json must(const json& answer, const std::string& what) {
    if (!answer.value("ok", false)) throw Refused(what + ": " + answer.value("error", answer.dump()));
    return answer;
}

json get_field(ConsoleClient& game, const std::string& object, const char* component, const char* field) {
    return must(game.send({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", field}}),
                std::string(component) + "." + field)["value"];
}

// An unset reference becomes an empty string, which callers test for instead of handling json
// types.
std::string path_or_empty(const json& value) { return value.is_string() ? value.get<std::string>() : ""; }

std::string controller_path(ConsoleClient& game) {
    const json found = must(game.send({{"cmd", "find"}, {"object", {{"component", "GameController"}}}}), "GameController");
    // A search that finds nothing can still be answered "ok", so existence needs its own check.
    if (!found.value("exists", false)) throw Refused("the scene has no GameController");
    return found["path"];
}

json get_request(const std::string& object, const char* property) {
    return {{"cmd", "get"}, {"object", object}, {"property", property}};
}

// Visits an object and everything under it in scene order, each with its "find" answer.
void walk(ConsoleClient& game, const std::string& path, const json& found,
          const std::function<void(const std::string&, const json&)>& visit) {
    // The parent is visited before its children, and each child's subtree is finished before the
    // next child's. Callers that keep the first match depend on this order.
    visit(path, found);
    std::vector<json> requests;
    std::vector<std::string> paths;
    for (const json& name : found.value("children", json::array())) {
        paths.push_back(path + "/" + name.get<std::string>());
        requests.push_back({{"cmd", "find"}, {"object", paths.back()}});
    }
    // Siblings are asked for in one batch, one exchange per parent. Answer i belongs to paths[i],
    // so the two lists must grow together.
    const std::vector<json> answers = game.send_all(requests);
    for (size_t i = 0; i < answers.size(); ++i)
        if (answers[i].value("exists", false)) walk(game, paths[i], answers[i], visit);
}

json find(ConsoleClient& game, const std::string& path) {
    return must(game.send({{"cmd", "find"}, {"object", path}}), "find " + path);
}

// A value that is not an array, null included, holds nothing.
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
    // Starts at infinity so that the first height read always replaces it. An empty list of paths
    // would leave it there; read_route passes at least one path.
    g.lowest = INFINITY;
    for (const json& answer : game.send_all(requests)) {
        const json v = must(answer, "position")["value"];
        // Positions are x, y, z: x and z become the ground point, and the height y counts only
        // towards the lowest.
        g.points.push_back({v[0].get<float>(), v[2].get<float>()});
        g.lowest = std::min(g.lowest, v[1].get<float>());
    }
    return g;
}

// The "Skip" button on the intro overlay: the button bound to the "Skip" command, else the
// button named so.
std::string skip_button(ConsoleClient& game, const std::string& overlay) {
    // Without an overlay the result is empty, which press_skip turns into a refusal.
    if (overlay.empty()) return {};
    std::string by_binding, by_name;
    walk(game, overlay, find(game, overlay), [&](const std::string& path, const json& found) {
        if (!has(found["components"], "Button")) return;
        const json bindings = game.send({{"cmd", "get"}, {"object", path}, {"component", "Button"}, {"field", "on_click"}})
                                  .value("value", json::array());
        // The null default keeps a binding without an "arg" from matching. The first bound button
        // in scene order wins.
        for (const json& b : bindings)
            if (b.is_object() && b.value("arg", json()) == "Skip" && by_binding.empty()) by_binding = path;
        // The slash makes the whole name count: ".../Skip" matches, ".../NoSkip" does not.
        if (path.ends_with("/Skip") && by_name.empty()) by_name = path;
    });
    return by_binding.empty() ? by_name : by_binding;
}

struct Sample {
    double time = 0;
    float x = 0, y = 0, z = 0, yaw = 0;
};

// Yaw is the second rotation value. The time comes from the step's own answer, so position and
// time describe the same moment as long as the three answers are from one batch.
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
    // Axles are offsets along the truck, so their difference is the wheelbase: 1.4 in front and
    // -1.4 behind give 2.8.
    c.wheelbase = field("front_axle") - field("rear_axle");
    c.brake_deceleration = field("brake_deceleration");
    return c;
}

void press(std::vector<json>& requests, const char* key, bool was, bool now) {
    if (was != now) requests.push_back({{"cmd", "key"}, {"key", key}, {"action", now ? "down" : "up"}});
}

// Sends only the differences, so a key stays down across batches until an "up" goes out. From
// up+left to up+right this gives "left up" and "right down", and nothing for the throttle.
std::vector<json> key_changes(const Keys& was, const Keys& now) {
    std::vector<json> out;
    press(out, "up", was.up, now.up);
    press(out, "down", was.down, now.down);
    press(out, "left", was.left, now.left);
    press(out, "right", was.right, now.right);
    return out;
}

// A failed answer reads as "not showing" instead of stopping the run, unlike must().
bool active(const json& answer) { return answer.value("ok", false) && answer.value("value", false); }

// The level's panels and truck, as the controller names them.
struct Stage {
    // The fail, offer and overlay paths may be empty; complete and truck are filled once
    // read_stage has returned.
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
    // A car number outside the list falls back to the first truck: with three trucks, 5 or -1
    // gives index 0.
    const size_t index = car >= 0 && static_cast<size_t>(car) < trucks.size() ? static_cast<size_t>(car) : 0;
    s.truck = path_or_empty(trucks[index]);
    if (s.truck.empty()) throw Refused("the chosen truck entry is empty");
    return s;
}

void press_skip(ConsoleClient& game, const Stage& stage) {
    const std::string skip = skip_button(game, stage.overlay);
    if (skip.empty()) throw Refused("no Skip button on the intro overlay");
    const json clicked = must(game.send({{"cmd", "click"}, {"object", skip}}), "click " + skip);
    // The request can succeed without the button taking the click, so both are checked.
    if (!clicked.value("clicked", false))
        throw Refused("the Skip button did not take the click: " + clicked.value("reason", ""));
}

// Along the heading the truck had at `from`.
double forward_distance(const Sample& from, const Sample& to) {
    // Yaw 0 faces +z, hence sine for x and cosine for z. At yaw 90 a move of 3 along +x gives 3, a
    // move along z gives about 0, and rolling backwards gives a negative distance.
    const double heading = from.yaw * 3.14159265358979 / 180;
    return (to.x - from.x) * std::sin(heading) + (to.z - from.z) * std::cos(heading);
}

// What the bot sees after each batch of frames.
struct Look {
    Sample truck;
    double countdown = 0;
    double time_scale = 1;
    std::string checkpoint;  // the state's LastCheckpoint
    bool complete = false;
    bool failed = false;  // the fail panel or the continue offer is up
};

// The requests that run a batch of frames and look at the level, and their reading.
class Watch {
public:
    explicit Watch(const Stage& stage) {
        // read() picks answers by these positions, so a change here must be made there and in
        // kPanels too. The step stands first so that the other requests see the level after the
        // frames have run.
        requests_ = {{{"cmd", "step"}, {"frames", 1}},
                     get_request(stage.truck, "position"),
                     get_request(stage.truck, "rotation"),
                     {{"cmd", "get"}, {"object", stage.controller}, {"component", "GameController"}, {"field", "Game_timing"}},
                     {{"cmd", "state"}},
                     get_request(stage.complete, "active")};
        // Panels the level lacks are left out, so the batch has six to eight requests.
        for (const std::string* panel : {&stage.fail, &stage.offer})
            if (!panel->empty()) requests_.push_back(get_request(*panel, "active"));
    }

    std::vector<json> requests(int frames) const {
        std::vector<json> out = requests_;
        out[0]["frames"] = frames;
        return out;
    }

    // The answers to requests(), from index `from` on.
    Look read(const std::vector<json>& answers, size_t from) const {
        const json* a = answers.data() + from;
        Look look;
        look.truck = read_sample(a[0], a[1], a[2]);
        look.countdown = must(a[3], "Game_timing")["value"].get<double>();
        look.time_scale = must(a[4], "state").value("time_scale", 1.0);
        look.checkpoint = path_or_empty(a[4].value("LastCheckpoint", json()));
        look.complete = active(a[5]);
        // Reads to the end of the answers, so these requests must be the last in their batch.
        for (size_t i = from + kPanels; i < answers.size(); ++i) look.failed = look.failed || active(answers[i]);
        return look;
    }

private:
    static constexpr size_t kPanels = 6;  // requests before the failure panels
    std::vector<json> requests_;
};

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
        case Ending::DogLost: return "dog lost";
    }
    return "?";
}

// Prefers hand-placed markers and falls back to tagged checkpoints plus a goal. A missing route
// comes back as empty points with why_empty set, while a refused console answer throws to the
// caller.
LevelRoute read_route(ConsoleClient& game, int level) {
    LevelRoute route;
    const std::string levels = path_or_empty(get_field(game, controller_path(game), "GameController", "Levels"));
    if (levels.empty()) {
        route.why_empty = "the GameController has no Levels";
        return route;
    }
    const json names = find(game, levels).value("children", json::array());
    // Levels count from 1, children from 0: level 3 is names[2]. Testing for below 1 first keeps a
    // negative number out of the unsigned cast.
    if (level < 1 || static_cast<size_t>(level) > names.size()) {
        route.why_empty = "no level object " + std::to_string(level) + " under " + levels;
        return route;
    }
    const std::string level_path = levels + "/" + names[static_cast<size_t>(level - 1)].get<std::string>();

    for (const char* name : kRouteNames) {
        const json markers = find(game, level_path + "/" + name);
        // A marker object without children is passed over like an absent one, so the next name or
        // the checkpoints still get their turn.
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
    // Checkpoints alone make no route, since nothing would say where the drive ends.
    if (goal.empty()) {
        route.why_empty = level_path + " has no goal";
        return route;
    }
    // The goal goes last wherever it stands in the scene, so the route ends there.
    stops.push_back(goal);
    const Ground ground = positions_of(game, stops);
    route.points = ground.points;
    route.lowest = ground.lowest;
    route.source = "checkpoints";
    return route;
}

BotRun play_level(ConsoleClient& game, int level, const BotOptions& opt) {
    BotRun run;
    // Declared outside the try block so that the release at the end still knows which keys are
    // down after a refusal.
    Keys held;
    try {
        must(game.send({{"cmd", "step"}, {"frames", 2}}), "step");  // scene set up, intro shown
        const LevelRoute route = read_route(game, level);
        // Checked before the opening is touched, so a level without a route returns with no input
        // sent.
        if (route.points.empty()) {
            run.ending = Ending::NoRoute;
            run.detail = route.why_empty;
            return run;
        }
        const Stage stage = read_stage(game);
        if (level == 1 || level == 2) {
            run.dog = walk_dog(game, stage.controller, opt.fixed_dt);
            if (!run.dog.met_truck) {
                run.ending = Ending::DogLost;
                run.detail = run.dog.detail;
                return run;
            }
        } else {
            press_skip(game, stage);
        }

        const Watch watch(stage);
        // One frame gives the starting values: the clock, the countdown, and the truck's place
        // once the opening is over.
        Look last = watch.read(game.send_all(watch.requests(1)), 0);
        const double start_time = last.truck.time;
        run.countdown_start = run.countdown_left = last.countdown;

        // The route starts at the truck itself, so progress and route length are measured from
        // where the drive begins.
        std::vector<Point> points{{last.truck.x, last.truck.z}};
        points.insert(points.end(), route.points.begin(), route.points.end());
        RouteFollower driver(points, read_chassis(game, stage.truck), opt.tuning);
        run.route_length = driver.length();
        // Takes the lower of the route's lowest point and the truck's starting height: 2 and 5 put
        // the line at -13.
        const float fall_line = std::min(route.lowest, last.truck.y) - kFallDepth;
        // A second limit, in frames, ends the loop even if game time hardly moves. A countdown of
        // 120 at 1/60 gives 180 * 60 * 4 = 43200 frames.
        const double frame_cap = (run.countdown_start + kGraceAfterCountdown) / opt.fixed_dt * 4;

        float speed = 0;
        for (double frames_run = 0; run.ending == Ending::NotReady;) {  // until an ending is set
            // A fixed stretch of game time between looks, however slow the show on screen.
            const double frame_game = opt.fixed_dt * std::max(last.time_scale, 1e-3);
            // At 1/60 and normal speed, 0.05 s is 3 frames; at a time scale of 0.25 it is 12. A
            // scale of 0 counts as 0.001 and would ask for 3000, so the batch is cut to 120.
            const int frames = std::clamp(static_cast<int>(std::lround(opt.decision_interval / frame_game)), 1, 120);
            const Keys keys = driver.decide({{last.truck.x, last.truck.z}, last.truck.yaw, speed},
                                            static_cast<float>(frames * frame_game));
            // Key changes precede the step in the batch, so they are in force for its frames.
            // Their count is the offset at which the watch answers begin.
            std::vector<json> requests = key_changes(held, keys);
            const size_t presses = requests.size();
            held = keys;
            for (json& r : watch.requests(frames)) requests.push_back(std::move(r));
            const Look now = watch.read(game.send_all(requests), presses);
            frames_run += frames;

            const double dt = now.truck.time - last.truck.time;
            // When no game time has passed, the previous speed is kept rather than dividing by
            // zero.
            if (dt > 1e-6) speed = static_cast<float>(forward_distance(last.truck, now.truck) / dt);
            // The batch is charged to the scale seen before it ran, the same one its frame count
            // was chosen from.
            if (last.time_scale < 1) run.slow_motion += dt;
            run.time_scales.insert(now.time_scale);
            // Repeats in a row are recorded once: A, A, B becomes A, B, but a return to A would be
            // added again.
            if (!now.checkpoint.empty() && (run.checkpoints.empty() || run.checkpoints.back() != now.checkpoint))
                run.checkpoints.push_back(now.checkpoint);
            run.countdown_left = now.countdown;
            run.game_time = now.truck.time - start_time;
            run.progress = driver.progress();
            last = now;

            // The order decides when several hold in one look: completion beats a countdown that
            // ran out in the same batch, and a spent countdown is reported as out of time even
            // with the fail panel up.
            if (now.complete) run.ending = Ending::Completed;
            else if (now.countdown <= 0) run.ending = Ending::OutOfTime;
            else if (now.failed) run.ending = Ending::Failed;
            else if (now.truck.y < fall_line) run.ending = Ending::FellOff;
            else if (run.game_time > run.countdown_start + kGraceAfterCountdown || frames_run > frame_cap)
                run.ending = Ending::Stalled;
        }
    } catch (const Refused& e) {
        // A refusal in mid-drive also ends here; the figures gathered up to the last look stay in
        // the result.
        run.ending = Ending::NotReady;
        run.detail = e.what();
    }
    // Lifts whatever is still held, after a normal ending or a refusal. The early returns above
    // skip this, but no driving key has been pressed by then.
    game.send_all(key_changes(held, Keys{}));
    return run;
}

}  // namespace bot
