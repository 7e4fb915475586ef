#include "engine/render/screen.h"

#include "engine/platform/run_state.h"
#include "engine/render/screen_settings.h"  // the window's settings are declared in every run

namespace engine {

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules,
                                                 [] { Screen::set_size(Screen::kDefaultWidth, Screen::kDefaultHeight); }};
}

}  // namespace engine
