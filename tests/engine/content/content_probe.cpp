/*
 * Registers the two test scripts' fields and the Bump operation under the names that scene JSON
 * uses.
 */
#include "tests/engine/content/content_probe.h"

namespace contenttest {

ENGINE_REFLECT(ContentProbe, engine::Behaviour) {
    r.field("count", &ContentProbe::count)
        .field("speed", &ContentProbe::speed)
        .field("label", &ContentProbe::label)
        .field("offset", &ContentProbe::offset)
        .field("other", &ContentProbe::other)
        .field("peer", &ContentProbe::peer)
        .field("list", &ContentProbe::list)
        .operation("Bump", &ContentProbe::Bump);
}

// A scene that leaves panel out or sets it to null is refused.
ENGINE_REFLECT(ContentNeedy, engine::Behaviour) { r.field("panel", &ContentNeedy::panel).required(); }

}  // namespace contenttest
