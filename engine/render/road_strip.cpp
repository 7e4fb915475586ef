/*
 * Builds the road's mesh from the listed points when the scene loads, then divides it into cells
 * of the size the scenery uses. A mesh already on the renderer is kept.
 */
#include "engine/render/road_strip.h"

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/render/renderer.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/road_mesh.h"

namespace engine {

// World units: a road wider or deeper than this is no road.
constexpr double kMaxRoad = 1000;

ENGINE_REFLECT(RoadStrip, Behaviour) {
    r.field("points", &RoadStrip::points)
        .range(NumberRange::within(limits::kDistance))
        .field("width", &RoadStrip::width)
        .range(NumberRange::positive(kMaxRoad))
        .field("depth", &RoadStrip::depth)
        .range(NumberRange::positive(kMaxRoad))
        .field("kerbs", &RoadStrip::kerbs)
        .field("markings", &RoadStrip::markings);
}

void RoadStrip::scene_loaded() {
    Renderer* renderer = game_object().get_component<Renderer>();
    if (!renderer || renderer->mesh) return;
    // Never null: too few points give an empty mesh.
    renderer->mesh = make_road_mesh(points, RoadLook{width, depth, kerbs, markings});
    renderer->mesh->cpu_copy_freeable = true;
    // Cut only once the strip is whole, because each joint's mitre needs the pieces on both sides.
    split_into_cells(*renderer->mesh, kGroundCellSize);
}

}  // namespace engine
