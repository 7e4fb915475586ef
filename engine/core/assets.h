#pragma once
// Named shared assets (materials, sprites, clips, meshes) that scene files refer to by name.
// A scene's assets outlive it only while something still holds them.
#include <functional>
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
    // An asset made the first time it is looked for: pictures and models that take a while
    // to draw cost nothing until a scene shows them, so the first frame comes sooner.
    template <class T>
    void add_made_on_use(const std::string& name, std::function<std::shared_ptr<T>()> make) {
        makers_[std::type_index(typeid(T))][name] = [make = std::move(make)] { return std::shared_ptr<void>(make()); };
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name) const {
        const std::type_index type(typeid(T));
        if (auto t = table_.find(type); t != table_.end())
            if (auto it = t->second.find(name); it != t->second.end()) return std::static_pointer_cast<T>(it->second);
        auto m = makers_.find(type);
        if (m == makers_.end()) return nullptr;
        auto it = m->second.find(name);
        if (it == m->second.end()) return nullptr;
        std::shared_ptr<void> made = it->second();
        m->second.erase(it);
        table_[type][name] = made;
        return std::static_pointer_cast<T>(made);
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
    void clear() {
        table_.clear();
        makers_.clear();
    }

    // The assets every scene can use (built-in meshes, sprites, clips).
    static Assets& shared();

private:
    // Made ones move from makers_ to table_ on their first lookup.
    mutable std::map<std::type_index, std::map<std::string, std::shared_ptr<void>>> table_;
    mutable std::map<std::type_index, std::map<std::string, std::function<std::shared_ptr<void>()>>> makers_;
};

}  // namespace engine
