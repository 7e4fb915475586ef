/*
 * Walks the lists by index, makes a model for each entry, places it and adds it to one builder,
 * whose result becomes the renderer's mesh. The same loop takes a footprint from each placed
 * model, so the shadows baked afterwards lie under the props. A renderer that already has a mesh
 * is left alone.
 */
#include "engine/render/prop_set.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
#include "engine/render/ground_shadows.h"
#include "engine/render/mesh_cells.h"
#include "engine/render/prop_models.h"
#include "engine/render/renderer.h"

namespace engine {

ENGINE_REFLECT(PropSet, Behaviour) {
    r.field("kinds", &PropSet::kinds)
        .field("positions", &PropSet::positions)
        .range(NumberRange::within(limits::kDistance))
        .field("yaws", &PropSet::yaws)
        .range(NumberRange::within(limits::kAngle))
        .field("sizes", &PropSet::sizes)
        .range(NumberRange::positive(limits::kDistance))
        .field("shadows", &PropSet::shadows);
}

void PropSet::scene_loaded() {
    Renderer* renderer = game_object().get_component<Renderer>();
    if (!renderer || renderer->mesh) return;
    MeshBuilder merged(game_object().name);
    std::vector<Footprint> footprints;
    // The shorter of kinds and positions sets the count. With 3 kinds, 2 positions and 1 yaw, two
    // props are tried and the second is not turned.
    for (size_t i = 0; i < kinds.size() && i < positions.size(); ++i) {
        const Vec3 size = i < sizes.size() ? sizes[i] : Vec3(1);
        auto model = make_prop(kinds[i], size, static_cast<unsigned>(i));
        if (!model) {
            log::error("PropSet on " + game_object().name + ": unknown prop '" + kinds[i] + "'");
            continue;
        }
        const float yaw = i < yaws.size() ? yaws[i] : 0.f;
        // Turned about its own origin, then moved; the other order would swing the prop round the
        // world's origin.
        const Mat4 placement = glm::rotate(glm::translate(Mat4(1), positions[i]), glm::radians(yaw), Vec3(0, 1, 0));
        merged.add(*model, placement);
        if (shadows) footprints.push_back(footprint_of(*model, placement));
    }
    renderer->mesh = merged.build();
    // As a box it would span all the scenery and block lines of sight through the gaps.
    renderer->mesh->box_like = false;
    renderer->mesh->cpu_copy_freeable = true;
    split_into_cells(*renderer->mesh, kGroundCellSize);
    if (shadows && !shadows->mesh) shadows->mesh = bake_ground_shadows(game_object().name + " shadows", footprints);
}

}  // namespace engine
