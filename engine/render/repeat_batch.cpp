/*
 * Groups the tail of a draw list by mesh and material and bakes each group of two or more into one
 * mesh, cached in entries_ between frames. The group's first item is rewritten to draw it, and the
 * rest are squeezed out with the order kept.
 */
#include "engine/render/repeat_batch.h"

#include <algorithm>

#include "engine/render/mesh.h"

namespace engine {

namespace {
bool foldable(const DrawItem& d) {
    const Mesh& m = *d.mesh;
    // The merge takes a mesh whole from its processor copy, so a freed copy or a partial draw
    // rules an item out.
    return !m.cpu_copy_freed() && m.vertex_count() <= RepeatBatches::kMaxVertices && d.first == 0 &&
           d.count == static_cast<int>(m.index_count());
}
}  // namespace

void RepeatBatches::fold(std::vector<DrawItem>& items, size_t from) {
    ++frame_;
    using Key = std::pair<const Mesh*, const Material*>;
    std::map<Key, std::vector<size_t>> groups;
    for (size_t i = from; i < items.size(); ++i)
        if (foldable(items[i])) groups[{items[i].mesh.get(), items[i].material}].push_back(i);

    std::vector<bool> folded(items.size(), false);
    for (const auto& [key, members] : groups) {
        if (members.size() < 2) continue;
        // The key holds a bare address, which a new mesh may reuse; the entry's weak pointer tells
        // the two apart.
        Entry& e = entries_[key];
        const std::shared_ptr<Mesh>& source = items[members.front()].mesh;
        std::vector<Mat4> placements;
        placements.reserve(members.size());
        for (size_t i : members) placements.push_back(items[i].model);
        // In the order the scene lists them, which holds while nothing changes.
        if (!e.merged || e.source.lock() != source || e.source_vertices != source->vertex_count() ||
            e.placements != placements) {
            MeshBuilder builder(source->name + " repeats");
            for (const Mat4& p : placements) builder.add(*source, p);
            e.merged = builder.build();
            e.merged->box_like = false;
            e.source = source;
            e.source_vertices = source->vertex_count();
            e.placements = std::move(placements);
        }
        e.used = frame_;
        DrawItem& first = items[members.front()];
        for (size_t i : members) first.distance = std::min(first.distance, items[i].distance);
        // The placements are already in the merged vertices; keeping the old matrix would apply
        // the first one twice.
        first.model = Mat4(1);
        // `source` refers to this very field, so it is replaced only after the entry is filled.
        first.mesh = e.merged;
        first.count = static_cast<int>(e.merged->index_count());
        for (size_t k = 1; k < members.size(); ++k) folded[members[k]] = true;
    }
    size_t kept = from;
    for (size_t i = from; i < items.size(); ++i)
        if (!folded[i]) items[kept++] = std::move(items[i]);
    items.resize(kept);
    // At frame 200 an entry last used at 80 stays, and one from 79 goes.
    std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.used > kKeepFrames; });
}

}  // namespace engine
