#pragma once
// The bot's dog handler for the openings of levels 1 and 2: waits for the opening's camera
// move to hand over the dog controls, then walks the dog along its walk's route with a finger
// on the joystick, taps the jump button with a second finger before each hurdle, and stops
// when the dog has met the truck (the driving part has begun). Touches only: the dog is never
// moved by hand.
//
// The route: the children, in order, of an inactive object "DogRoute" under the level's dog
// walk; a point named "Jump..." is where to take off for the hurdle ahead.
#include <string>
#include <vector>

#include "bot_console.h"
#include "bot_pursuit.h"

namespace bot {

struct DogPoint {
    Point at;
    bool jump = false;
};

// The joystick input that steers a dog at `yaw` (degrees) towards `target`, x turning right,
// z forward, length at most 1; a sharp turn is made nearly on the spot.
struct Stick {
    float x = 0, z = 0;
};
Stick steer_dog(const Point& at, float yaw, const Point& target);

struct DogWalk {
    bool met_truck = false;
    double opening = 0;  // game seconds until the controls showed
    double walk = 0;     // game seconds from then to the meeting point
    int jumps = 0;
    std::string detail;
};

// Plays the opening and the walk of a dog level the game was started on.
DogWalk walk_dog(ConsoleClient& game, const std::string& controller, double fixed_dt = 1.0 / 60);

}  // namespace bot
