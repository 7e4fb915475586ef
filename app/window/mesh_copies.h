#pragma once
// The copies a renderer makes of meshes (GPU buffers), by mesh. A copy is kept while its mesh
// lives and is drawn now and then: one left undrawn for a while (scenery drawn through its merged
// batch, an area hidden) is freed, and made again when its mesh is drawn again.
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/render/mesh.h"

namespace app {

template <class Copy>
class MeshCopies {
public:
    explicit MeshCopies(std::function<void(Copy&)> release) : release_(std::move(release)) {}
    ~MeshCopies() {
        for (auto& [key, e] : entries_) release_(e.copy);
    }
    MeshCopies(const MeshCopies&) = delete;
    MeshCopies& operator=(const MeshCopies&) = delete;

    // The mesh's copy, marked drawn in `frame`. `make(mesh)` makes it on first use, and again
    // for a new mesh at a freed one's address or a vertex list resized. The reference holds
    // until the next `free_unused`.
    template <class Make>
    const Copy& get(const std::shared_ptr<engine::Mesh>& mesh, long frame, Make&& make) {
        auto [it, fresh] = entries_.try_emplace(mesh.get());
        Entry& e = it->second;
        if (!fresh && (!same_owner(e.owner, mesh) || e.vertex_count != mesh->vertex_count())) {
            release_(e.copy);
            fresh = true;
        }
        if (fresh) {
            e.owner = mesh;
            e.vertex_count = mesh->vertex_count();
            e.copy = make(*mesh);
        }
        e.drawn = frame;
        return e.copy;
    }

    // Frees the copies of meshes gone, or not drawn in the `idle_frames` frames before `frame`
    // (but for those that gave back their own vertices: they could not be made again).
    void free_unused(long frame, long idle_frames) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            const std::shared_ptr<engine::Mesh> mesh = it->second.owner.lock();
            if (!mesh || (frame - it->second.drawn > idle_frames && !mesh->cpu_copy_freed())) {
                release_(it->second.copy);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<engine::Mesh> owner;
        size_t vertex_count = 0;
        long drawn = 0;
        Copy copy{};
    };
    // Without taking a reference: this runs for every mesh drawn, every frame.
    static bool same_owner(const std::weak_ptr<engine::Mesh>& a, const std::shared_ptr<engine::Mesh>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }

    std::unordered_map<const engine::Mesh*, Entry> entries_;  // nodes: references stay put
    std::function<void(Copy&)> release_;
};

}  // namespace app
