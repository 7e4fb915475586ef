#pragma once
// What a frame's 3D view draws, and in which order, from the live scenes and their active
// camera. No GL here: the window's renderer only submits the lists, so what is drawn is tested
// without a window. Things outside the view volume are left out (on a software renderer every
// draw call counts), a mesh spread over cells of the ground (Mesh::parts) a run of cells in view
// at a time, still scenery goes as its static batches and repeats of a small mesh as one.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sky.h"

namespace engine {

class Camera;
class GameObject;
class SceneManager;
struct Material;
struct Mesh;

struct DrawItem {
    Mat4 model{1};
    const Material* material = nullptr;
    std::shared_ptr<Mesh> mesh;
    float distance = 0;  // from the eye, to the centre of what is drawn
    int first = 0, count = 0;  // the run of the mesh's indices drawn
};

// A soft dark disc on the ground under a body.
struct BlobShadow {
    Mat4 placement{1};
    float alpha = 0;
};

struct DrawLists {
    const Camera* camera = nullptr;  // none: the backdrop alone
    Color backdrop;
    SkyLook look;  // the light of what is shown (SkySetting)
    Mat4 projection{1}, view{1};
    Vec3 eye{0};
    bool sky = false;
    std::vector<DrawItem> opaque;    // nearest first, grounds last, so the depth test spares what lies behind
    std::vector<DrawItem> surfaces;  // water, then the foam over it, each farthest first
    std::vector<DrawItem> clear;     // see-through, farthest first, so each blends over what is behind
    std::vector<BlobShadow> shadows;

    bool empty() const { return !sky && opaque.empty() && surfaces.empty() && clear.empty(); }
    // The draw calls they make, the sky's two among them.
    int draws() const;
};

// Where a body's shadow falls, if it casts one: the window's asks the physics world.
using ShadowProbe = std::function<std::optional<BlobShadow>(const GameObject&, const Mesh&)>;

// Cells of merged scenery wholly farther from the eye than this are drawn with their far detail
// (Mesh::Detail): what is left out there is under a pixel wide at 1280x720.
constexpr float kFineDetailReach = 150;

// Bodies farther from the eye cast no shadow: too small to see.
constexpr float kShadowReach = 120;

// Once a drawn frame (the static batches follow the frames drawn).
DrawLists collect(SceneManager& scenes, float aspect, const ShadowProbe& shadow_of = {});

}  // namespace engine
