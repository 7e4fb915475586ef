#pragma once
// Base of everything a scene owns, and the weak handle that outlives it safely.
#include <cstdint>
#include <memory>

namespace engine {

// Shared by an object and every handle to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; the automation console and clones name objects by it.
    std::uint64_t id() const { return id_; }
    const std::shared_ptr<LifeToken>& life_token() const { return life_; }

private:
    std::uint64_t id_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// A reference that reads as empty once its object is gone. Scripts keep these for anything
// that may be destroyed before them (objects of another scene, followed targets, instances).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* ptr, std::shared_ptr<LifeToken> life) : ptr_(ptr), life_(std::move(life)) {
        if (!ptr_) life_.reset();
    }
    // Handles to a derived type convert to handles to its bases.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Weak<U>& other) : ptr_(other.get()), life_(other.token()) {
        if (!ptr_) life_.reset();
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { ptr_ = nullptr; life_.reset(); }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

    friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// References set by scene files. They are weak handles too: a scene reference never
// dangles, even when a script keeps it past its scene.
template <class T>
using Ref = Weak<T>;

// Handle to any Object-derived instance.
template <class T>
    requires std::is_base_of_v<Object, T>
Weak<T> weak(T* obj) {
    return obj ? Weak<T>(obj, obj->life_token()) : Weak<T>();
}
template <class T>
    requires std::is_base_of_v<Object, T>
Weak<T> weak(T& obj) {
    return Weak<T>(&obj, obj.life_token());
}

}  // namespace engine
