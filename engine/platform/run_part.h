#pragma once
// The static names the design's scripts read (Time::delta, Screen::width, ...) are aliases
// into the run's context, which owns the values: the context binds each part it holds while
// it lives. Outside any run (a tool, a bare unit test) they read a part of their own.
namespace engine {

template <class T>
class RunPart {
public:
    static T& get() { return bound_ ? *bound_ : idle(); }
    // The run's context, as it is made and as it ends (null).
    static void bind(T* part) { bound_ = part; }

private:
    static T& idle() {
        static T part;
        return part;
    }
    static inline T* bound_ = nullptr;
};

// A static name that reads and writes one field of the run's part, as a plain variable would.
template <class T, class V>
class RunField {
public:
    constexpr explicit RunField(V T::*field) : field_(field) {}
    RunField(const RunField&) = delete;
    operator V() const { return RunPart<T>::get().*field_; }
    RunField& operator=(V value) {
        RunPart<T>::get().*field_ = value;
        return *this;
    }
    RunField& operator=(const RunField& other) { return *this = static_cast<V>(other); }

private:
    V T::*field_;
};

}  // namespace engine
