#pragma once
// Named shared assets (materials, sprites, clips, meshes) that scene files refer to by name.
// A scene's assets outlive it only while something still holds them.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Assets {
public:
    template <class T>
    void add(const std::string& name, std::shared_ptr<T> asset) {
        table_[std::type_index(typeid(T))][name] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name) const {
        auto t = table_.find(std::type_index(typeid(T)));
        if (t == table_.end()) return nullptr;
        auto it = t->second.find(name);
        return it == t->second.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    // Name under which an asset was added, "" when it was not.
    template <class T>
    std::string name_of(const T* asset) const {
        auto t = table_.find(std::type_index(typeid(T)));
        if (t != table_.end())
            for (auto& [name, a] : t->second)
                if (a.get() == asset) return name;
        return {};
    }
    void clear() { table_.clear(); }

    // The assets every scene can use (built-in meshes, sprites, clips).
    static Assets& shared();

private:
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> table_;
};

}  // namespace engine
