#pragma once
// Scenery merged into few meshes: the renderers of a scene that are drawn alike (the same
// texture and ground detail; their colours are baked into the vertices) and stand in one area
// of the same part of the scene are drawn as one mesh in world space. The mesh is split into
// the ground's cells, so a cell out of view is still left out, and cells in view that follow
// one another are one draw call: a level costs a handful of draws for its scenery.
//
// Scenery is a renderer with no script, rigid body or animator on its object or above it. The
// scene files stay as they are: batches are made from what is on show once it has stood still
// for a few frames (a level's objects are shown when it is set up). One that moves, hides or
// changes its mesh or material after all breaks its batch and is drawn alone from then on; the
// rest of that batch are merged again, without it. A batch hidden whole (its area is) is kept
// for when it shows again. A batch's boxes that stand on the ground bake their soft shadows
// with it, as a prop set's props do; one that moves breaks its batch and gets a body's blob.
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/ground_shadows.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/renderer.h"

namespace engine {

struct StaticBatch {
    std::shared_ptr<Mesh> mesh;  // in world space
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> shadows;  // in world space; none when no member casts one
    std::shared_ptr<Material> shadow_material;
    size_t members = 0;
};

class StaticBatches final : public SceneExtension {
public:
    static constexpr float kCellSize = kGroundCellSize;
    static constexpr int kAreaCells = 8;  // an area is this many cells a side
    static constexpr int kSettleFrames = 10;

    explicit StaticBatches(Scene&) {}

    struct Frame {
        std::vector<const StaticBatch*> batches;
        std::vector<Renderer*> single;  // visible renderers that no batch draws
    };
    // Once a drawn frame, with the scene's active renderers.
    const Frame& sort(const std::vector<Renderer*>& active);

    // Whether nothing on the object or above it moves, animates or runs a script.
    static bool is_scenery(const GameObject& obj);

private:
    struct Slot;
    struct Member {
        Weak<Renderer> handle;
        const GameObject* parent = nullptr;
        const Mesh* mesh = nullptr;
        size_t vertices = 0;
        const Material* material = nullptr;
        Material look;  // what a batch baked of it: a change of colour shows only here
        unsigned pose = 0;
        Slot* slot = nullptr;
        int still_since = 0;
        int seen = -1;
        bool scenery = false;
        bool unsteady = false;  // broke a batch: drawn alone from now on
    };
    // The part of the scene it belongs to (shown and hidden together), how it is drawn (the
    // material itself where its colour cannot be baked), the area.
    using Key = std::tuple<const GameObject*, const Texture*, Ground, const Material*, int, int>;
    struct Slot {
        StaticBatch batch;
        std::vector<const Renderer*> members;
        size_t seen = 0;
        bool broken = false;
        bool shown = false;
    };

    static void note(Member& m, const Renderer& r);
    static bool changed(const Member& m, const Renderer& r);
    static Key key_of(const Renderer& r);
    // Opaque solid colours in 0..1 go into the vertices; anything else keeps its material.
    static bool bakes(const Material& m);
    // A box on the ground casts a shadow; the ground, the road and what hangs above them none.
    static bool casts_shadow(const Renderer& r, const Footprint& f);
    // Its members are drawn alone again; those not on show this frame, for good when asked.
    void dissolve(const Key& key, bool hidden_are_unsteady);
    void merge(const std::vector<Renderer*>& settled);
    void forget_the_gone();

    std::unordered_map<const Renderer*, Member> members_;
    std::map<Key, Slot> slots_;
    Frame frame_out_;
    int frame_ = 0;
};

}  // namespace engine
