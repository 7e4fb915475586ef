#pragma once
// State that lives for the whole run outside any scene: the time scale, the listener's volume
// and pause, the steering flags and driving devices, the screen size, the log, the settings, the
// preference store, the platform's overrides and the random generator; and whatever the layers
// above add (the ad networks, analytics, the game's shared fields). A run or a test makes one;
// making it, reset() and its end put every piece back to a fresh application start.
//
// Each module that owns such state registers its own reset, once, from a static initialiser
// in its .cpp, so the engine's floors below a piece never name it:
//   const engine::RunState::Piece piece{engine::RunState::kModules, Prefs::reset};
// A module above may have the run own an object of its own instead (the run's context):
//   const engine::RunState::Owns<RunContext> piece{engine::RunState::kModules};
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class RunState {
public:
    using Reset = std::function<void()>;

    // When a piece resets, lowest first; pieces of one rank reset in any order. The engine's
    // modules first, then the store (it saves what waits) while the settings it may read and the
    // log it reports to still stand, then those; the layers above after the whole engine, each
    // finding those below fresh (the ad networks read the fresh settings).
    enum Rank : int { kModules = 0, kStore = 10, kSettings = 20, kLog = 30, kLayersAbove = 100 };

    struct Piece {
        Piece(int rank, Reset reset);
    };
    // An object made with each run and gone with it; a reset calls its reset() in place, so
    // whatever it was handed to keeps it for the whole run.
    struct Owned {
        Owned(int rank, std::type_index type, std::function<std::shared_ptr<void>()> make, std::function<void(void*)> reset);
    };
    template <class T>
    struct Owns : Owned {
        explicit Owns(int rank)
            : Owned(rank, typeid(T), [] { return std::make_shared<T>(); }, [](void* object) { static_cast<T*>(object)->reset(); }) {}
    };

    // Every registered piece, all reset.
    RunState();
    // Resets once more: the run's files are closed and nothing of it reaches the next one.
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // Every piece back to a fresh application start, by rank.
    void reset();

    static RunState& current();
    static bool exists();

    // The run's own T (registered with Owns<T>), to hand to what reads it.
    template <class T>
    T& owned() {
        return *static_cast<T*>(find_owned(typeid(T)));
    }

private:
    void* find_owned(std::type_index type) const;
    std::vector<std::shared_ptr<void>> owned_;  // by registration, empty for a plain piece
};

}  // namespace engine
