/*
 * Works out whether a component is running and reports each change to the scene and to the
 * component. The flag, destruction and the object's activity are combined in active_and_enabled().
 * notify_activity() compares that with the last reported state, so disabling a component on a
 * hidden object reports nothing.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

const ClassInfo& Component::static_class() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Component";
        i.fields.push_back(FieldInfo{
            "enabled",
            [](Object& self, const nlohmann::json& v, FieldContext& ctx) {
                bool on = true;
                std::string err = FieldCodec<bool>::read(v, on, ctx);
                // Goes through the setter so that a field write also reports the change.
                if (err.empty()) static_cast<Component&>(self).set_enabled(on);
                return err;
            },
            [](const Object& self, nlohmann::json& out, FieldContext&) {
                write_bool(out, static_cast<const Component&>(self).enabled());
            }});
        return i;
    }();
    return info;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    notify_activity();
}

bool Component::active_and_enabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->active_in_hierarchy();
}

void Component::notify_activity() {
    if (!attached_) return;
    const bool now = active_and_enabled();
    if (now == last_active_) return;
    // Stored before the calls below, so a hook that toggles the component again compares against
    // the new state.
    last_active_ = now;
    if (owner_) owner_->scene().running_changed(*this);
    activity_changed(now);
}

}  // namespace engine
