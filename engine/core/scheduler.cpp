#include "engine/core/scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/time/clock.h"

namespace engine {

namespace {
// Frame times add up in floating point; a due time within this of now counts as reached.
constexpr double kTimeSlack = 1e-6;
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::call_later(Behaviour& target, const OperationInfo& operation, float seconds) {
    calls_.push(Call{Time::now() + (seconds > 0 ? seconds : 0), next_seq_++, weak(target), &operation});
}

void Scheduler::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return;
    routine.resume();  // runs up to its first wait now
    if (routine.done()) return;
    Running r{weak(owner), std::move(routine)};
    if (running_routines_) started_while_running_.push_back(std::move(r));
    else routines_.push_back(std::move(r));
}

void Scheduler::stop_routines_of(const Behaviour& owner) {
    // Mark rather than erase: this may be called from inside a running routine.
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.owner.reset();
    for (auto& r : started_while_running_)
        if (r.owner.get() == &owner) r.owner.reset();
}

void Scheduler::run_due() {
    const double now = Time::now() + kTimeSlack;
    const std::uint64_t limit = next_seq_;  // calls made from here on wait for the next frame
    std::vector<Call> later;
    while (!calls_.empty() && calls_.top().due <= now) {
        Call call = calls_.top();
        calls_.pop();
        if (call.seq >= limit) {
            later.push_back(call);
            continue;
        }
        if (Behaviour* target = call.target.get(); target && !target->destroyed())
            call.operation->invoke(*target, Arg{});
    }
    for (auto& c : later) calls_.push(c);

    running_routines_ = true;
    const std::uint64_t frame = Time::frame();
    for (size_t i = 0; i < routines_.size(); ++i) {
        Behaviour* owner = routines_[i].owner.get();
        if (!owner || owner->destroyed() || !owner->game_object().active_in_hierarchy()) {
            routines_[i].owner.reset();
            continue;
        }
        if (routines_[i].routine.due(now, frame)) routines_[i].routine.resume();
    }
    running_routines_ = false;
    std::erase_if(routines_, [](const Running& r) {
        return !r.owner || r.owner->destroyed() || r.routine.done();
    });
    for (auto& r : started_while_running_) routines_.push_back(std::move(r));
    started_while_running_.clear();
}

void Scheduler::clear() {
    calls_ = {};
    routines_.clear();
    started_while_running_.clear();
}

}  // namespace engine
