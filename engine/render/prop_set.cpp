#include "engine/render/prop_set.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world_limits.h"
#include "engine/platform/log.h"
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
        .range(NumberRange::positive(limits::kDistance));
}

void PropSet::scene_loaded() {
    Renderer* renderer = game_object().get_component<Renderer>();
    if (!renderer || renderer->mesh) return;
    MeshBuilder merged(game_object().name);
    for (size_t i = 0; i < kinds.size() && i < positions.size(); ++i) {
        const Vec3 size = i < sizes.size() ? sizes[i] : Vec3(1);
        auto model = make_prop(kinds[i], size, static_cast<unsigned>(i));
        if (!model) {
            log::error("PropSet on " + game_object().name + ": unknown prop '" + kinds[i] + "'");
            continue;
        }
        const float yaw = i < yaws.size() ? yaws[i] : 0.f;
        merged.add(*model, glm::rotate(glm::translate(Mat4(1), positions[i]), glm::radians(yaw), Vec3(0, 1, 0)));
    }
    renderer->mesh = merged.build();
    renderer->mesh->box_like = false;
    renderer->mesh->cpu_copy_freeable = true;
    split_into_cells(*renderer->mesh, kGroundCellSize);
}

}  // namespace engine
