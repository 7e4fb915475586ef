/*
 * Ties one RunContext to the static names of its parts. The first context made while none is
 * current claims current_context and binds its four parts; its destructor unbinds them and frees
 * the place for the next run.
 */
#include "engine/run/run_context.h"

#include <cassert>

#include "engine/platform/run_part.h"
#include "engine/platform/run_state.h"

namespace engine {

namespace {
RunContext* current_context = nullptr;

template <class T>
void bind(T* part) {
    RunPart<T>::bind(part);
}

[[maybe_unused]] const RunState::Owns<RunContext> run_piece{RunState::kModules};
}  // namespace

RunContext::RunContext() {
    if (current_context) return;  // one beside the run's (a test): the names stay the run's
    current_context = this;
    bind(&clock);
    bind(&screen);
    bind(&driving);
    bind(&steering);
}

RunContext::~RunContext() {
    // A context that never bound anything must not unbind the run's parts.
    if (current_context != this) return;
    bind<Clock>(nullptr);
    bind<ScreenSize>(nullptr);
    bind<DrivingDevices>(nullptr);
    bind<SteeringSettings>(nullptr);
    current_context = nullptr;
}

void RunContext::reset() {
    clock = {};
    screen = {};
    // Reset through its own method, not assigned afresh like the others, so registered controls
    // survive.
    driving.reset_devices();
    steering = {};
}

RunParts RunContext::parts() { return RunParts{}.hand(clock).hand(screen).hand(driving).hand(steering); }

RunContext& RunContext::current() {
    // Checked only in builds with asserts; a run must exist before this is called.
    assert(current_context && "no run");
    return *current_context;
}

}  // namespace engine
