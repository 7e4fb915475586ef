#include "engine/core/scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/behaviour.h"
#include "engine/platform/log.h"

namespace engine {

Scene::Scene(std::string name, int build_index) : name_(std::move(name)), build_index_(build_index) {}

Scene::~Scene() { unload(); }

void Scene::unload() {
    scheduler_.clear();  // routines hold their scripts: end them first
    for (SceneExtension* ext : extension_order_) ext->unloading();
    unloading_ = true;
    roots_.clear();
    behaviours_.clear();
    not_started_.clear();
    running_.clear();
    extensions_.clear();
    extension_order_.clear();
    unloading_ = false;
}

GameObject& Scene::create_object(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
        ref.active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

namespace {
// Reads every field of the original into the copy; references into the original's tree are
// moved to the matching object of the copy.
class CopyContext : public FieldContext {
public:
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::unordered_map<std::uint64_t, GameObject*> by_id;

    GameObject* resolve(const nlohmann::json& ref, std::string& error) override {
        if (ref.is_null()) return nullptr;
        auto it = by_id.find(ref.get<std::uint64_t>());
        if (it == by_id.end()) {
            error = "reference to an unknown object";
            return nullptr;
        }
        auto copy = copies.find(it->second);
        return copy == copies.end() ? it->second : copy->second;
    }
    nlohmann::json reference(const GameObject* obj) override {
        if (!obj) return nullptr;
        by_id[obj->id()] = const_cast<GameObject*>(obj);
        return obj->id();
    }
    Assets& assets() override { return Assets::shared(); }
};

}  // namespace

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
    CopyContext ctx;
    // 1. The objects, with their names, tags, flags and local poses.
    std::function<GameObject&(const GameObject&, GameObject*)> copy_tree = [&](const GameObject& src,
                                                                             GameObject* under) -> GameObject& {
        GameObject& copy = create_object(src.name, under);
        copy.tag = src.tag;
        copy.active_self_ = src.active_self();
        copy.active_in_hierarchy_ = (under ? under->active_in_hierarchy() : true) && copy.active_self_;
        copy.transform().set_local_position(src.transform().local_position());
        copy.transform().set_local_rotation(src.transform().local_rotation());
        copy.transform().set_local_scale(src.transform().local_scale());
        ctx.copies[&src] = &copy;
        for (size_t i = 0; i < src.child_count(); ++i)
            if (!src.child(i)->destroyed()) copy_tree(*src.child(i), &copy);
        return copy;
    };
    GameObject& root = copy_tree(original, parent);

    // 2. Every component, empty, in tree order, so creation order matches the original and a
    // field may refer to a component further down the copy.
    std::vector<std::pair<const Component*, Component*>> made;
    std::function<void(const GameObject&)> add_components = [&](const GameObject& src) {
        GameObject& dst = *ctx.copies.at(&src);
        for (const auto& c : src.components()) {
            if (c->destroyed()) continue;
            const ClassInfo& type = c->class_info();
            if (!type.create) {
                log::error("cannot copy a " + type.name + " of '" + src.name + "'");
                continue;
            }
            made.emplace_back(c.get(), &dst.attach_deferred(type.create()));
        }
        for (size_t i = 0; i < src.child_count(); ++i)
            if (!src.child(i)->destroyed()) add_components(*src.child(i));
    };
    add_components(original);

    // 3. Their fields, references into the original moved to the copy.
    for (auto& [src, dst] : made) {
        const ClassInfo& type = src->class_info();
        for (const FieldInfo* f : type.all_fields()) {
            std::string err = f->set(*dst, f->value(*src, ctx), ctx);
            if (!err.empty())
                log::error("copy of '" + src->game_object().name + "': " + type.name + "." + f->name + ": " + err);
        }
    }
    // 4. Only now do they learn they are attached.
    for (auto& [src, dst] : made) dst->game_object().finish_attach(*dst);
    return root;
}

GameObject& Scene::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) {
    GameObject& copy = instantiate(original, nullptr);
    copy.transform().set_position(position);
    copy.transform().set_rotation(rotation);
    return copy;
}

namespace {
GameObject* find_depth_first(const std::vector<std::unique_ptr<GameObject>>& roots,
                             const std::function<bool(const GameObject&)>& match) {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!o.active_in_hierarchy()) return nullptr;
        if (match(o)) return &o;
        for (size_t i = 0; i < o.child_count(); ++i)
            if (GameObject* f = walk(*o.child(i))) return f;
        return nullptr;
    };
    for (auto& r : roots)
        if (GameObject* f = walk(*r)) return f;
    return nullptr;
}
}  // namespace

GameObject* Scene::find_with_tag(std::string_view tag) const {
    return find_depth_first(roots_, [&](const GameObject& o) { return o.tag == tag; });
}

GameObject* Scene::find(std::string_view name) const {
    return find_depth_first(roots_, [&](const GameObject& o) { return o.name == name; });
}

GameObject* Scene::find_path(std::string_view path) const {
    GameObject* at = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!at) {
            for (auto& r : roots_)
                if (!r->destroyed() && r->name == part) { at = r.get(); break; }
        } else {
            at = at->find_child(part);
        }
        if (!at) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at;
}

void Scene::for_each_object(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i));
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::register_behaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    if (!b.started_) not_started_.push_back(&b);
    running_stale_ = true;
}

void Scene::unregister_behaviour(Behaviour& b) {
    if (unloading_) return;
    running_stale_ = true;
    if (iterating_ > 0) {
        // A phase is walking the lists by index: leave a hole, swept when the phase ends.
        std::replace(behaviours_.begin(), behaviours_.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(not_started_.begin(), not_started_.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(running_.begin(), running_.end(), &b, static_cast<Behaviour*>(nullptr));
        has_holes_ = true;
        return;
    }
    std::erase(behaviours_, &b);
    std::erase(not_started_, &b);
    std::erase(running_, &b);
}

void Scene::compact_lists() {
    if (!has_holes_ || iterating_ > 0) return;
    has_holes_ = false;
    std::erase(behaviours_, nullptr);
    std::erase(not_started_, nullptr);
    std::erase(running_, nullptr);
}

// Grouped by class, classes in the order their first script was made, each class's scripts in
// creation order: runs of one class keep the indirect call predictable.
void Scene::refresh_running() {
    if (!running_stale_ || iterating_ > 0) return;
    running_stale_ = false;
    std::vector<std::vector<Behaviour*>> groups;
    std::unordered_map<const ClassInfo*, size_t> group_of;
    for (Behaviour* b : behaviours_) {
        if (!b || !b->started_ || !b->last_active_) continue;
        const auto [it, added] = group_of.try_emplace(&b->class_info(), groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(b);
    }
    running_.clear();
    for (const auto& group : groups)
        for (Behaviour* b : group) {
            b->running_slot_ = static_cast<int>(running_.size());
            running_.push_back(b);
        }
}

void Scene::running_changed(Component& changed) {
    running_stale_ = true;
    // Hidden, disabled or destroyed during a phase: out of the list at once, so the phase's
    // loop never has to look at the script itself.
    const auto slot = static_cast<size_t>(changed.running_slot_);
    if (!changed.last_active_ && changed.running_slot_ >= 0 && slot < running_.size() && running_[slot] == &changed) {
        running_[slot] = nullptr;
        has_holes_ = true;
    }
}

namespace {
void report_failed_hook(const Behaviour& b, const char* what) {
    log::error(b.class_info().name + " on '" + b.game_object().path() + "' failed" + (what ? std::string(": ") + what : ""));
}

// A hook that throws is logged and the phase goes on.
template <class Fn>
void run_hook(Behaviour& b, Fn& fn) {
    try {
        fn(b);
    } catch (const std::exception& e) {
        report_failed_hook(b, e.what());
    } catch (...) {
        report_failed_hook(b, nullptr);
    }
}
}  // namespace

// The hot loop of the frame: a dense list, so each step costs about one indirect call. A script
// hidden or destroyed by an earlier one in the same phase has left a hole; scripts started or
// shown during the phase wait for the next one. The guard against a throwing script is set up
// once per phase, not once per script, so the call inlines into the loop; after a throw the
// loop goes on with the next script.
template <class Hook>
void Scene::run_running(Hook hook) {
    refresh_running();
    ++iterating_;
    const size_t count = running_.size();
    Behaviour* const* list = running_.data();
    size_t i = 0;
    while (i < count) {
        Behaviour* current = nullptr;
        try {
            for (; i < count; ++i) {
                current = list[i];
                if (current) hook(*current);
            }
        } catch (const std::exception& e) {
            report_failed_hook(*current, e.what());
            ++i;
        } catch (...) {
            report_failed_hook(*current, nullptr);
            ++i;
        }
    }
    --iterating_;
    compact_lists();
}

std::unique_ptr<GameObject> Scene::release_root(GameObject* obj) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::adopt_root(std::unique_ptr<GameObject> obj) {
    obj->move_to_scene(*this);
    roots_.push_back(std::move(obj));
}

template <class Fn>
void Scene::each(std::vector<Behaviour*>& list, Fn fn) {
    ++iterating_;
    // Scripts added during the phase wait for the next frame's matching phase.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        run_hook(*b, fn);
    }
    --iterating_;
    compact_lists();
}

void Scene::run_scene_loaded() {
    // A setup may create objects; their scripts get their setup in this same phase.
    for (bool ran = true; ran;) {
        ran = false;
        each(not_started_, [&ran](Behaviour& b) {
            if (b.loaded_ || b.destroyed() || !b.game_object().active_in_hierarchy()) return;
            b.loaded_ = true;
            ran = true;
            b.scene_loaded();
        });
    }
}

void Scene::run_first_frames() {
    each(not_started_, [this](Behaviour& b) {
        if (!b.loaded_ || b.started_ || !b.active_and_enabled()) return;
        b.started_ = true;
        running_stale_ = true;
        b.first_frame();
    });
    std::erase_if(not_started_, [](Behaviour* b) { return !b || b->started_ || b->destroyed(); });
}

// last_active_ is active_and_enabled() as of the last change of either (every change notifies),
// read here without a trip to the object: this is the hot loop of the frame. Each phase starts
// a cache line of its own: where the linker happens to put it moved its loop across a line's
// end, and that alone swung its speed by a fifth from one build to the next.
[[gnu::aligned(64)]] void Scene::run_frame() {
    run_running([](Behaviour& b) { b.frame(); });
}

[[gnu::aligned(64)]] void Scene::run_late_frame() {
    run_running([](Behaviour& b) { b.late_frame(); });
}

void Scene::step_extensions(float scaled_dt) {
    for (size_t i = 0; i < extension_order_.size(); ++i) extension_order_[i]->step(scaled_dt);
}

void Scene::free_destroyed() {
    if (!has_destroyed_) return;
    has_destroyed_ = false;
    std::erase_if(behaviours_, [](Behaviour* b) { return !b || b->destroyed(); });
    std::erase_if(not_started_, [](Behaviour* b) { return !b || b->destroyed(); });
    std::erase_if(running_, [](Behaviour* b) { return !b || b->destroyed(); });
    unloading_ = true;  // the lists are already clean
    // Take the dead out before freeing them, so a detaching() that walks the scene sees it whole.
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& r : roots_)
        if (r->destroyed()) dead.push_back(std::move(r));
    std::erase(roots_, nullptr);
    dead.clear();
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->free_destroyed();
    unloading_ = false;
}

}  // namespace engine
