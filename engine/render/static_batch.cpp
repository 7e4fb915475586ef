#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Every change of the object's placement or its parents' shows in this sum.
unsigned pose_of(const GameObject& obj) {
    // Compared only for equality with the sum noted earlier, so wrapping round is harmless.
    unsigned sum = 0;
    for (const GameObject* p = &obj; p; p = p->parent()) sum += p->transform().version();
    return sum;
}

// A box whose foot is higher than this above the ground's level (a sign, a deck) throws its
// shadow too far below it for a baked one to fall right.
constexpr float kGroundedUpTo = 0.5f;

constexpr int kForgetEvery = 600;  // frames between sweeps of renderers gone with their objects

// The part of the scene an object belongs to: its topmost parent (a level, the yard), which
// shows and hides as one. Objects at the top are all of the scene's own part.
const GameObject* part_of(const GameObject& obj) {
    const GameObject* p = obj.parent();
    while (p && p->parent()) p = p->parent();
    return p;
}

bool same_look(const Material& a, const Material& b) {
    return a.color == b.color && a.main_texture == b.main_texture && a.surface == b.surface && a.ground == b.ground;
}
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
    m.look = *r.shared_material();
    m.pose = pose_of(obj);
}

bool StaticBatches::changed(const Member& m, const Renderer& r) {
    const GameObject& obj = r.game_object();
    return m.parent != obj.parent() || m.mesh != r.mesh.get() || m.vertices != r.mesh->vertex_count() ||
           m.material != r.shared_material().get() || !same_look(m.look, *r.shared_material()) || m.pose != pose_of(obj);
}

bool StaticBatches::bakes(const Material& m) {
    const Color& c = m.color;
    return m.surface == Surface::Solid && c.a == 1 && std::min({c.r, c.g, c.b}) >= 0 && std::max({c.r, c.g, c.b}) <= 1;
}

bool StaticBatches::casts_shadow(const Renderer& r, const Footprint& f) {
    const Material& m = *r.shared_material();
    return r.mesh->box_like && m.ground == Ground::None && m.surface == Surface::Solid && f.base <= kGroundedUpTo;
}

StaticBatches::Key StaticBatches::key_of(const Renderer& r) {
    const Vec3 centre = r.mesh->bounds().sphere().placed(r.game_object().transform().local_to_world()).centre;
    const Material& m = *r.shared_material();
    constexpr float kArea = kCellSize * kAreaCells;
    return {part_of(r.game_object()), m.main_texture.get(), m.ground, bakes(m) ? nullptr : &m,
            static_cast<int>(std::floor(centre.x / kArea)), static_cast<int>(std::floor(centre.z / kArea))};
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
            // This also clears the slot pointer, so a batch that held the freed renderer counts
            // one short and breaks if its other members show.
            m = Member{};
            m.handle = weak(*r);
            m.scenery = is_scenery(r->game_object());
            note(m, *r);
            m.still_since = frame_;
        } else if (m.scenery && !m.unsteady && changed(m, *r)) {
            // A change before merging only restarts the wait; a change inside a batch bars the
            // renderer from merging again.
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
    // With 5 members, 5 seen means drawn, 0 means kept but hidden, 3 means broken. Keys are
    // collected first because dissolve() erases from slots_, which would invalidate this loop's
    // iterator.
    for (auto& [key, slot] : slots_) {
        slot.shown = slot.seen == slot.members.size();
        if (slot.broken || (slot.seen > 0 && !slot.shown)) broken.push_back(key);
        slot.seen = 0;
    }
    for (const Key& key : broken) dissolve(key, true);

    // Dissolving has just set still_since to this frame, so released members are drawn alone for
    // at least kSettleFrames frames before merging again.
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
            // forget_the_gone() passes over records that still have a slot, so dead members of a
            // batch are dropped here.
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
        // Only opaque things merge: see-through ones are drawn one by one, farthest first. A mesh
        // already spread over cells (a road, a prop set) is drawn a cell at a time as it is.
        if (r->shared_material()->color.a < 1 || !r->mesh->parts.empty() || r->mesh->cpu_copy_freeable) {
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
        const bool baked = !std::get<const Material*>(key);
        std::vector<Footprint> footprints;
        for (Renderer* r : all) {
            const Color tint = baked ? r->shared_material()->color : Color{};
            const Mat4 placement = r->game_object().transform().local_to_world();
            builder.add(*r->mesh, placement, tint);
            if (const Footprint f = footprint_of(*r->mesh, placement); casts_shadow(*r, f)) footprints.push_back(f);
            slot.members.push_back(r);
            members_[r].slot = &slot;
        }
        if (!footprints.empty()) {
            slot.batch.shadow_material = Assets::shared().find<Material>("shadow");
            if (slot.batch.shadow_material) slot.batch.shadows = bake_ground_shadows("static batch shadows", footprints);
        }
        slot.batch.mesh = builder.build();
        slot.batch.mesh->box_like = false;
        split_into_cells(*slot.batch.mesh, kCellSize);
        const Material& first = *all.front()->shared_material();
        slot.batch.material = baked ? std::make_shared<Material>(Material{"static batch", {}, first.main_texture,
                                                                          Surface::Solid, first.ground})
                                    : all.front()->shared_material();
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
