#pragma once
// What the 3D view's draws last set, so a draw that would set what is set already makes no GL
// call: a browser hands every call across to its GPU process, and about a third of a level's
// calls set a vertex array, texture or uniform to the value it had.
#include <algorithm>
#include <array>

namespace app {

// The mesh loop's bindings. It binds only through these and forgets them at its start and after
// anything that binds on its own (the water, the sky, the shadows).
class GlBindings {
public:
    void forget() { vertex_array_ = texture_ = kUnknown; }
    void vertex_array(unsigned id);
    void texture(unsigned id);  // the 2D texture of the active unit

private:
    static constexpr unsigned kUnknown = ~0u;
    unsigned vertex_array_ = kUnknown, texture_ = kUnknown;
};

// One uniform of one program as last sent: a uniform keeps its value in its program while other
// programs are in use, so this stays true until the program is built again.
template <int N>
class UniformMemo {
public:
    // True, and kept, when `value` differs from the last one sent (or none was).
    bool changed(const float* value) {
        if (known_ && std::equal(value, value + N, last_.begin())) return false;
        std::copy(value, value + N, last_.begin());
        known_ = true;
        return true;
    }
    void forget() { known_ = false; }

private:
    std::array<float, N> last_{};
    bool known_ = false;
};

}  // namespace app
