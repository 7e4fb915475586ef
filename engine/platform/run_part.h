#pragma once
// The static names the design's scripts read (Time::delta, Screen::width, ...) are aliases
// into the run's context, which owns the values: the context binds each part it holds while
// it lives, and an engine the parts it was handed while it runs. Outside any run (a tool, a
// bare unit test) they read a part of their own.
#include <cstddef>
#include <typeindex>
#include <vector>

namespace engine {

template <class T>
class RunPart {
public:
    static T& get() { return bound_ ? *bound_ : idle(); }
    // The run's context, as it is made and as it ends (null).
    static void bind(T* part) { bound_ = part; }
    // Binds `part`; what was bound before.
    static void* swap(void* part) {
        T* before = bound_;
        bound_ = static_cast<T*>(part);
        return before;
    }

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

// Parts of a run's context handed to one that reads them (an engine, and through it its modules
// and components): a part handed is read there, any other is the run's.
class RunParts {
public:
    template <class T>
    RunParts& hand(T& part) {
        parts_.push_back({std::type_index(typeid(T)), &part, &RunPart<T>::swap});
        return *this;
    }
    template <class T>
    T& get() const {
        for (const Handed& p : parts_)
            if (p.type == std::type_index(typeid(T))) return *static_cast<T*>(p.part);
        return RunPart<T>::get();
    }

    // The static names read the parts handed from now on; what they read before, to put back.
    std::vector<void*> bind_names() const {
        std::vector<void*> before;
        for (const Handed& p : parts_) before.push_back(p.swap(p.part));
        return before;
    }
    void restore_names(const std::vector<void*>& before) const {
        for (std::size_t i = parts_.size(); i-- > 0;) parts_[i].swap(before[i]);
    }

private:
    struct Handed {
        std::type_index type;
        void* part;
        void* (*swap)(void*);
    };
    std::vector<Handed> parts_;
};

}  // namespace engine
