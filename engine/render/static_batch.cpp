#include "engine/render/static_batch.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Every change of the object's placement or its parents' shows in this sum.
unsigned pose_of(const GameObject& obj) {
    unsigned sum = 0;
    for (const GameObject* p = &obj; p; p = p->parent()) sum += p->transform().version();
    return sum;
}

constexpr int kForgetEvery = 600;  // frames between sweeps of renderers gone with their objects
}  // namespace

bool StaticBatches::is_scenery(const GameObject& obj) {
    for (const GameObject* p = &obj; p; p = p->parent())
        for (const auto& c : p->components())
            if (c->moves_object()) return false;
    return true;
}

void StaticBatches::note(Member& m, const Renderer& r) {
    const GameObject& obj = r.game_object();
    m.parent = obj.parent();
    m.mesh = r.mesh.get();
    m.vertices = r.mesh->vertex_count();
    m.material = r.shared_material().get();
    m.pose = pose_of(obj);
}

bool StaticBatches::changed(const Member& m, const Renderer& r) {
    const GameObject& obj = r.game_object();
    return m.parent != obj.parent() || m.mesh != r.mesh.get() || m.vertices != r.mesh->vertex_count() ||
           m.material != r.shared_material().get() || m.pose != pose_of(obj);
}

StaticBatches::Key StaticBatches::key_of(const Renderer& r) {
    const Vec3 centre = r.mesh->bounds().sphere().placed(r.game_object().transform().local_to_world()).centre;
    return {r.shared_material().get(), static_cast<int>(std::floor(centre.x / kCellSize)),
            static_cast<int>(std::floor(centre.z / kCellSize))};
}

const StaticBatches::Frame& StaticBatches::sort(const std::vector<Renderer*>& active) {
    ++frame_;
    if (frame_ % kForgetEvery == 0) forget_the_gone();
    std::vector<std::pair<Renderer*, Member*>> shown;
    shown.reserve(active.size());
    for (Renderer* r : active) {
        if (!r->visible()) continue;
        Member& m = members_[r];
        if (m.handle.get() != r) {  // first seen, or a new renderer where a freed one was
            m = Member{};
            m.handle = weak(*r);
            m.scenery = is_scenery(r->game_object());
            note(m, *r);
            m.still_since = frame_;
        } else if (m.scenery && !m.unsteady && changed(m, *r)) {
            if (m.slot) {
                m.slot->broken = true;
                m.unsteady = true;
            }
            note(m, *r);
            m.still_since = frame_;
        }
        m.seen = frame_;
        if (m.slot) ++m.slot->seen;
        shown.emplace_back(r, &m);
    }
    // A batch holds while every member is on show as it was merged. One whose members are all
    // hidden at once (their area is) waits, unchanged, for them to show again.
    std::vector<Key> broken;
    for (auto& [key, slot] : slots_) {
        slot.shown = slot.seen == slot.members.size();
        if (slot.broken || (slot.seen > 0 && !slot.shown)) broken.push_back(key);
        slot.seen = 0;
    }
    for (const Key& key : broken) dissolve(key, true);

    std::vector<Renderer*> settled;
    for (auto [r, m] : shown)
        if (!m->slot && m->scenery && !m->unsteady && frame_ - m->still_since >= kSettleFrames) settled.push_back(r);
    if (!settled.empty()) merge(settled);

    frame_out_.batches.clear();
    frame_out_.single.clear();
    for (const auto& [key, slot] : slots_)
        if (slot.shown) frame_out_.batches.push_back(&slot.batch);
    for (auto [r, m] : shown)
        if (!m->slot) frame_out_.single.push_back(r);
    return frame_out_;
}

void StaticBatches::dissolve(const Key& key, bool hidden_are_unsteady) {
    auto it = slots_.find(key);
    for (const Renderer* r : it->second.members) {
        auto m = members_.find(r);
        if (m == members_.end()) continue;
        if (!m->second.handle.get()) {
            members_.erase(m);
            continue;
        }
        m->second.slot = nullptr;
        m->second.still_since = frame_;
        if (hidden_are_unsteady && m->second.seen != frame_) m->second.unsteady = true;  // hidden since it was merged
    }
    slots_.erase(it);
}

void StaticBatches::merge(const std::vector<Renderer*>& settled) {
    std::map<Key, std::vector<Renderer*>> groups;
    for (Renderer* r : settled) {
        // Only opaque things merge: see-through ones are drawn one by one, farthest first.
        if (r->shared_material()->color.a < 1) {
            members_[r].unsteady = true;
            continue;
        }
        groups[key_of(*r)].push_back(r);
    }
    for (auto& [key, fresh] : groups) {
        auto existing = slots_.find(key);
        if (existing != slots_.end() && !existing->second.shown) {
            dissolve(key, false);  // hidden whole: its members merge again once they show
            existing = slots_.end();
        }
        std::vector<Renderer*> all = fresh;
        if (existing != slots_.end())
            for (const Renderer* r : existing->second.members) all.push_back(members_[r].handle.get());
        if (all.size() < 2) {
            members_[fresh.front()].still_since = frame_;  // alone in its cell for now: asked again later
            continue;
        }
        Slot& slot = slots_[key];
        slot = Slot{};
        MeshBuilder builder("static batch");
        for (Renderer* r : all) {
            builder.add(*r->mesh, r->game_object().transform().local_to_world());
            slot.members.push_back(r);
            members_[r].slot = &slot;
        }
        slot.batch.mesh = builder.build();
        slot.batch.mesh->box_like = false;
        slot.batch.material = all.front()->shared_material();
        slot.batch.members = all.size();
        slot.shown = true;
    }
}

void StaticBatches::forget_the_gone() {
    for (auto it = members_.begin(); it != members_.end();) {
        if (!it->second.handle.get() && !it->second.slot) it = members_.erase(it);
        else ++it;
    }
}

}  // namespace engine
