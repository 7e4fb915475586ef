#pragma once
// What the game's exit status means; the help text and the manual page print this table.
#include <array>
#include <string_view>

namespace app {

inline constexpr int kExitDone = 0;
inline constexpr int kExitNoWindow = 1;  // no window or renderer could be had
inline constexpr int kExitRefused = 2;   // refused input: usage, settings, scenes, records
inline constexpr int kExitReplayElsewhere = 3;

struct ExitCodeMeaning {
    int code;
    std::string_view meaning;
};
inline constexpr std::array<ExitCodeMeaning, 4> kExitCodes{{
    {kExitDone, "the run ended as asked"},
    {kExitNoWindow, "no window or renderer could be had (no display, no OpenGL ES 3.0, a screenshot not written)"},
    {kExitRefused, "refused input: a usage error, a bad settings file, a missing scene, a refused record"},
    {kExitReplayElsewhere, "a replay ended in another state than its record"},
}};

}  // namespace app
