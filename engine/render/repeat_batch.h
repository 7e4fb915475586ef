#pragma once
// Repeats of one small mesh in one material that may move (a wall's bricks, a row of barrels,
// a lorry's wheels) are merged each frame into one mesh in world space: one draw call for all of
// them instead of one each. The merged mesh is made again only when one of them has moved,
// shown or hidden since, so a wall that stands costs nothing after its first frame.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/draw_lists.h"

namespace engine {

class RepeatBatches final : public SceneExtension {
public:
    // Bigger meshes are drawn alone: merging them each frame would cost more than the draw.
    static constexpr size_t kMaxVertices = 2048;
    // Frames a merged mesh is kept once nothing asks for it.
    static constexpr int kKeepFrames = 120;

    explicit RepeatBatches(Scene&) {}

    // Once a drawn frame: the items from `from` on, of this scene, with repeats folded into one
    // item each (in place of the first of them).
    void fold(std::vector<DrawItem>& items, size_t from);

private:
    struct Entry {
        std::shared_ptr<Mesh> merged;
        std::weak_ptr<Mesh> source;
        size_t source_vertices = 0;
        std::vector<Mat4> placements;
        int used = 0;
    };
    std::map<std::pair<const Mesh*, const Material*>, Entry> entries_;
    int frame_ = 0;
};

}  // namespace engine
