#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "engine/time/clock.h"

namespace engine {

namespace {
// Frame times add up in floating point; a due time within this of now counts as reached.
constexpr double kTimeSlack = 1e-6;
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::push(Call call) {
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), Later{});
}

void Scheduler::add_routine(Running running) {
    if (running_routines_) started_while_running_.push_back(std::move(running));
    else routines_.push_back(std::move(running));
}

void Scheduler::call_later(Behaviour& target, const OperationInfo& operation, float seconds) {
    const double delay = seconds > 0 ? seconds : 0;  // negative and NaN mean "now"
    push(Call{Time::now() + delay, next_seq_++, weak(target), &operation});
}

void Scheduler::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return;
    routine.resume();  // runs up to its first wait now
    if (routine.done()) return;
    add_routine(Running{weak(owner), std::move(routine)});
}

void Scheduler::stop_routines_of(const Behaviour& owner) {
    // Mark rather than erase: this may be called from inside a running routine.
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.owner.reset();
    for (auto& r : started_while_running_)
        if (r.owner.get() == &owner) r.owner.reset();
}

void Scheduler::take_from(Scheduler& from, const Behaviour& owner) {
    if (&from == this) return;
    // Calls keep their due times and their order among themselves.
    std::vector<Call> moved;
    auto take_calls = [&](std::vector<Call>& list) {
        std::vector<Call> kept;
        for (auto& c : list) (c.target.get() == &owner ? moved : kept).push_back(std::move(c));
        list = std::move(kept);
    };
    take_calls(from.calls_);
    take_calls(from.deferred_);
    std::make_heap(from.calls_.begin(), from.calls_.end(), Later{});
    std::sort(moved.begin(), moved.end(), [](const Call& a, const Call& b) { return Later{}(b, a); });
    for (auto& c : moved) {
        c.seq = next_seq_++;
        push(std::move(c));
    }
    // The routine may be the one running right now: only its handle moves, the coroutine frame
    // stays where it is. The emptied entry in `from` is swept after its loop.
    auto take_routines = [&](std::vector<Running>& list) {
        for (auto& r : list)
            if (r.owner.get() == &owner) {
                add_routine(Running{r.owner, std::move(r.routine)});
                r.owner.reset();
            }
    };
    take_routines(from.routines_);
    take_routines(from.started_while_running_);
}

void Scheduler::run_due() {
    const double now = Time::now() + kTimeSlack;
    const std::uint64_t limit = next_seq_;  // calls made from here on wait for the next frame
    while (!calls_.empty() && calls_.front().due <= now) {
        std::pop_heap(calls_.begin(), calls_.end(), Later{});
        Call call = std::move(calls_.back());
        calls_.pop_back();
        if (call.seq >= limit) {
            deferred_.push_back(std::move(call));
            continue;
        }
        Behaviour* target = call.target.get();
        if (!target || target->destroyed()) continue;
        try {
            call.operation->invoke(*target, Arg{});
        } catch (const std::exception& e) {
            log::error(target->class_info().name + "." + call.operation->name + " (called later) failed: " + e.what());
        }
    }
    for (auto& c : deferred_) push(std::move(c));
    deferred_.clear();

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
    // Erasing destroys the coroutine frames of ended routines.
    std::erase_if(routines_, [](const Running& r) {
        return !r.owner || r.owner->destroyed() || r.routine.done();
    });
    for (auto& r : started_while_running_) routines_.push_back(std::move(r));
    started_while_running_.clear();
}

void Scheduler::clear() {
    calls_.clear();
    deferred_.clear();
    // Move out first: a routine's locals may start or stop routines while they are destroyed.
    std::vector<Running> ending = std::move(routines_);
    std::vector<Running> ending_new = std::move(started_while_running_);
    routines_.clear();
    started_while_running_.clear();
    ending.clear();
    ending_new.clear();
}

}  // namespace engine
