/*
 * Registers Probe and Needy so that scene data can set the listed fields and call Bump by name.
 */
#include "tests/engine/content/probe.h"

namespace contenttest {

ENGINE_REFLECT(Probe, engine::Behaviour) {
    r.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("other", &Probe::other)
        .field("peer", &Probe::peer)
        .field("list", &Probe::list)
        .operation("Bump", &Probe::Bump);
}

// Marks panel as a reference that must be set.
ENGINE_REFLECT(Needy, engine::Behaviour) { r.field("panel", &Needy::panel).required(); }

}  // namespace contenttest
