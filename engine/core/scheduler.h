#pragma once
// A scene's delayed calls and timed routines, measured in scaled game time.
//
// Delayed calls run in due order; calls due at the same time run in the order they were made.
// A call made during the frame's own steps with a delay of 0 runs in that frame's timer phase;
// a call made while the due calls run waits for the next frame, so a zero delay never loops.
// Each call keeps a weak handle to its script: a call to a destroyed script is dropped.
// Routines resume once per frame at most; a wait of 0 seconds resumes in the next frame. A
// routine whose script is destroyed or whose object is hidden ends there (its coroutine frame is
// destroyed, so its locals' destructors run); everything ends with the scene. When an object
// moves to another scene (kept across loads, or put under a parent there), its scripts' calls
// and routines move with it.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/time/routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void call_later(Behaviour& target, const OperationInfo& operation, float seconds);
    void start(Behaviour& owner, Routine routine);
    void stop_routines_of(const Behaviour& owner);
    // Moves `owner`'s calls and routines from `from` into this scheduler.
    void take_from(Scheduler& from, const Behaviour& owner);

    // Runs every call and routine due at the current time.
    void run_due();
    void clear();

    size_t pending_calls() const { return calls_.size() + deferred_.size(); }
    size_t running_routines() const { return routines_.size() + started_while_running_.size(); }

private:
    struct Call {
        double due;
        std::uint64_t seq;
        Weak<Behaviour> target;
        const OperationInfo* operation;
    };
    // Heap order: the earliest due (then the earliest made) on top.
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct Running {
        Weak<Behaviour> owner;
        Routine routine;
    };
    void push(Call call);
    void add_routine(Running running);

    std::vector<Call> calls_;     // a heap by Later
    std::vector<Call> deferred_;  // due now but made during this run: next frame
    std::uint64_t next_seq_ = 0;
    std::vector<Running> routines_;
    std::vector<Running> started_while_running_;
    bool running_routines_ = false;
};

}  // namespace engine
