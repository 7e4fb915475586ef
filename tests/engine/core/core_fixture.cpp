/*
 * Publishes Recorder's data and methods by name, which is how the tests set fields and call or
 * delay operations; the std::function hooks stay off the list, so template copies start without
 * them.
 */
#include "tests/engine/core/core_fixture.h"

namespace coretest {

ENGINE_REFLECT(Recorder, engine::Behaviour) {
    r.field("label", &Recorder::label)
        .field("count", &Recorder::count)
        .field("speed", &Recorder::speed)
        .field("other", &Recorder::other)
        .field("place", &Recorder::place)
        .field("peer", &Recorder::peer)
        .operation("Ping", &Recorder::Ping)
        .operation("Again", &Recorder::Again)
        .operation("SetCount", &Recorder::SetCount)
        .operation("SetSpeed", &Recorder::SetSpeed)
        .operation("SetLabel", &Recorder::SetLabel);
}

}  // namespace coretest
