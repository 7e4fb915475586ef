#pragma once
// State that lives for the whole run outside any scene: the time scale, the listener's volume
// and pause, the steering flags and driving devices, the screen size, the log, the settings, the
// preference store, the platform's overrides and the random generator; and whatever the layers
// above add (the ad networks, analytics, the game's shared fields). A run or a test makes one;
// making it, reset() and its end put every piece back to a fresh application start. Each layer
// adds its own resets, so the engine names nothing of the layers above it.
#include <functional>
#include <vector>

namespace engine {

class RunState {
public:
    using Reset = std::function<void()>;
    // A layer's resets: it adds those of the layers below it first, then its own.
    using Layer = void (*)(RunState&);

    // The engine's pieces and the given layer's, all reset.
    explicit RunState(Layer top_layer = nullptr);
    // Resets once more: the run's files are closed and nothing of it reaches the next one.
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    void add(Reset reset);
    // Every piece back to a fresh application start, in the order added: a layer's reset
    // finds the layers below it fresh already (the ad networks read the fresh settings).
    void reset();

    static RunState& current();
    static bool exists();

private:
    std::vector<Reset> resets_;
};

}  // namespace engine
