/*
 * Turns a checked scene description into live objects and components. All objects and components
 * are created first, then each component's fields are set through BuildContext, which maps ids to
 * the objects just made. The vectors made and parts run parallel to desc.objects, so one index
 * serves all three. Only when every field is accepted are the assets handed over and the
 * components attached; before that, an error removes the new objects.
 */
#include "engine/content/scene_builder.h"

#include <set>

#include "engine/content/scene_assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine::content {

namespace {

// Resolves ids of the file, walking out from the scope of the copy a field was written in.
class BuildContext : public FieldContext {
public:
    // The reverse map from object to id is filled once, so made must be complete when the context
    // is constructed.
    BuildContext(SceneDesc& desc, const std::vector<GameObject*>& made) : desc_(desc), made_(made) {
        for (std::size_t i = 0; i < made.size(); ++i)
            if (!desc.objects[i].id.empty()) ids_of_[made[i]] = desc.objects[i].id;
    }
    const IdScope* scope = nullptr;

    GameObject* resolve(const nlohmann::json& ref, std::string& error) override {
        if (ref.is_null()) return nullptr;
        if (!ref.is_string()) {
            error = json_type_error("an object id", ref);
            return nullptr;
        }
        const std::string id = ref.get<std::string>();
        // Inner ids win: "body" used in the copy "truck0" is tried as "truck0/body" first, then as
        // "body" in the scope around it.
        for (const IdScope* s = scope; s; s = s->outer)
            if (auto it = desc_.ids.find(s->full_id(id)); it != desc_.ids.end()) return made_[it->second];
        error = "no object with id '" + id + "'";
        return nullptr;
    }
    nlohmann::json reference(const GameObject* obj) override {
        if (!obj) return nullptr;
        auto it = ids_of_.find(obj);
        // Objects that have no id in this file are written as their path.
        return it != ids_of_.end() ? nlohmann::json(it->second) : nlohmann::json(obj->path());
    }
    Assets& assets() override { return desc_.assets; }

private:
    SceneDesc& desc_;
    const std::vector<GameObject*>& made_;
    std::map<const GameObject*, std::string> ids_of_;
};

void remove_made(Scene& scene, const std::vector<GameObject*>& made, const SceneDesc& desc) {
    // Only roots are destroyed here, which relies on children going with their parent.
    for (std::size_t i = 0; i < made.size(); ++i)
        if (desc.objects[i].parent < 0) GameObject::destroy(*made[i]);
    scene.free_destroyed();
}

}  // namespace

std::optional<LoadError> build_scene(Scene& scene, SceneDesc& desc) {
    std::vector<GameObject*> made;
    std::vector<std::vector<Component*>> parts;
    made.reserve(desc.objects.size());
    parts.reserve(desc.objects.size());
    for (const ObjectDesc& o : desc.objects) {
        // made[o.parent] is already filled because the description lists parents before their
        // children.
        GameObject& obj = scene.create_object(o.name, o.parent < 0 ? nullptr : made[o.parent]);
        obj.tag = o.tag;
        obj.transform().set_local_position(o.position);
        obj.transform().set_local_rotation(euler(o.rotation));
        obj.transform().set_local_scale(o.scale);
        auto& comps = parts.emplace_back();
        for (const ComponentDesc& c : o.components) comps.push_back(&obj.attach_deferred(c.type->create()));
        made.push_back(&obj);
    }

    BuildContext ctx(desc, made);
    for (std::size_t i = 0; i < desc.objects.size(); ++i) {
        for (std::size_t k = 0; k < desc.objects[i].components.size(); ++k) {
            const ComponentDesc& c = desc.objects[i].components[k];
            Component& comp = *parts[i][k];
            std::set<const FieldInfo*> set_fields;
            for (const FieldDesc& f : c.fields) {
                // The scope is set per field, since an override from an outer copy can add fields
                // to a component that was read in an inner scope.
                ctx.scope = f.scope;
                std::string err = f.info->set(comp, *f.value, ctx);
                if (!err.empty()) {
                    remove_made(scene, made, desc);
                    return f.src.error(err);
                }
                set_fields.insert(f.info);
            }
            for (const FieldInfo* f : c.type->all_fields()) {
                if (!f->required) continue;
                // The value is read back from the component, so what counts is the state after all
                // sets, including an override that puts null over a template's value.
                const char* missing = !set_fields.contains(f) ? "required, but not set"
                                      : f->value(comp, ctx).is_null() ? "required, but null"
                                                                    : nullptr;
                if (missing) {
                    remove_made(scene, made, desc);
                    Source src = c.src;
                    src.path = pointer_key(pointer_key(src.path, "fields"), f->name);
                    return src.error(std::string(c.type->name) + "." + f->name + " is " + missing);
                }
            }
        }
    }

    // load_text starts desc.assets as a copy of the scene's existing assets, so this assignment
    // adds to them and does not drop them.
    scene.extension<SceneAssets>().assets = std::move(desc.assets);
    for (std::size_t i = 0; i < made.size(); ++i)
        for (Component* c : parts[i]) made[i]->finish_attach(*c);
    for (std::size_t i = 0; i < made.size(); ++i)
        if (!desc.objects[i].active) made[i]->set_active(false);
    return std::nullopt;
}

}  // namespace engine::content
