#pragma once
// Components their scene keeps in a list while they are active and enabled (cameras, canvases,
// renderers), from their own activity notifications: a frame finds them at once instead of
// walking every object of the scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// One scene's list of active T, in no particular order.
template <class T>
class ActiveList final : public SceneExtension {
public:
    explicit ActiveList(Scene&) {}
    const std::vector<T*>& items() const { return items_; }

    // `slot` is the item's own note of where it sits, -1 when it is not listed.
    void add(T& item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(int& slot) {
        if (slot < 0) return;
        const auto at = static_cast<size_t>(slot);
        items_[at] = items_.back();
        slots_[at] = slots_.back();
        *slots_[at] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }

private:
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

// Base of a component kind that its scene lists while active: `class Camera : public Listed<Camera>`.
template <class T>
class Listed : public Component {
public:
    // The active and enabled ones of a scene.
    static const std::vector<T*>& active_ones(const Scene& scene) {
        static const std::vector<T*> none;
        const auto* list = scene.find_extension<ActiveList<T>>();
        return list ? list->items() : none;
    }

protected:
    void activity_changed(bool active) override {
        if (active) scene().template extension<ActiveList<T>>().add(static_cast<T&>(*this), slot_);
        else leave(scene());
    }
    void detaching() override { leave(scene()); }
    void moved_to_scene(Scene& from) override {
        if (slot_ < 0) return;
        leave(from);
        scene().template extension<ActiveList<T>>().add(static_cast<T&>(*this), slot_);
    }

private:
    void leave(Scene& from) {
        if (auto* list = from.find_extension<ActiveList<T>>()) list->remove(slot_);
        slot_ = -1;
    }
    int slot_ = -1;
};

}  // namespace engine
