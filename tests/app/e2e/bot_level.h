#pragma once
// The level-completion bot: presses "Skip" on the level's intro (or, in levels 1 and 2, walks
// the dog from the end of its opening to the truck, bot_dog.h), then drives the truck with
// held keys along the level's route until the complete panel shows, the level fails or the
// countdown runs out. Everything goes through the automation console; the truck is never moved
// by hand.
//
// The route: the children, in order, of an inactive object "Route" (or "Path") under the level
// object (child level - 1 of the GameController's `Levels`); without one, the level's "CheckPoints"
// volumes in scene order followed by its first goal ("Complete", "completeDog" or "compCam").
#include <set>
#include <string>
#include <vector>

#include "bot_console.h"
#include "bot_dog.h"
#include "bot_pursuit.h"

namespace bot {

struct LevelRoute {
    std::vector<Point> points;  // empty: the level has no route or no goal
    std::string source;         // "route markers" or "checkpoints"
    float lowest = 0;           // the lowest point's height
    std::string why_empty;
};

// NoRoute: the level has no route or goal yet; NotReady: the scene lacks what the bot needs.
// DogLost: the dog of levels 1 and 2 never met the truck.
enum class Ending { Completed, Failed, OutOfTime, FellOff, Stalled, NoRoute, NotReady, DogLost };
const char* ending_name(Ending e);

struct BotRun {
    Ending ending = Ending::NotReady;
    double game_time = 0;       // scaled seconds from the skip (or the meeting) to the end
    DogWalk dog;                // levels 1 and 2: the opening and the walk before the drive
    double countdown_start = 0;
    double countdown_left = 0;
    double slow_motion = 0;     // game seconds of it run at a time scale below 1
    float route_length = 0;
    float progress = 0;  // how far along the route the truck got
    std::vector<std::string> checkpoints;  // LastCheckpoint as it changed, in the order passed
    std::set<double> time_scales;          // every time scale seen during the drive
    std::string detail;
};

struct BotOptions {
    double decision_interval = 0.05;  // game seconds between looks at the truck
    double fixed_dt = 1.0 / 60;
    DriverTuning tuning;
};

// The level's route as the scene holds it, read through the console.
LevelRoute read_route(ConsoleClient& game, int level);

// Plays the level the game was started on from its intro to the end.
BotRun play_level(ConsoleClient& game, int level, const BotOptions& options = {});

}  // namespace bot
