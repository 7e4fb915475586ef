/*
 * Gathers the run's state into one JSON value and hashes its text, so equal states must produce
 * equal text. Bodies keep scene order, while object keys are sorted by the JSON library. The
 * analytics part depends on earlier_rows, a count shared by the whole process, which
 * mark_run_start must set before the run adds rows.
 */
#include "app/automation/state_digest.h"

#include <nlohmann/json.hpp>

#include "app/automation/commands.h"
#include "app/record/fingerprint.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/time/clock.h"
#include "services/analytics/analytics.h"

namespace app::automation {

using nlohmann::json;

namespace {
// Index of the first analytics row of this run; while it is 0, every stored row counts.
size_t earlier_rows = 0;

json numbers(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

json bodies(engine::Engine& engine) {
    json out = json::array();
    for (engine::Scene* scene : engine.scenes().scenes())
        scene->for_each_object([&](engine::GameObject& o) {
            // Objects already marked destroyed are left out, even if their scene still holds them.
            const auto* body = o.destroyed() ? nullptr : o.get_component<engine::Rigidbody>();
            if (!body) return;
            const engine::Quat q = o.transform().rotation();
            // A row is path, position, rotation, velocity and angular velocity; changing its order
            // or contents changes the digest, so older records would no longer match.
            out.push_back({o.path(), numbers(o.transform().position()), {q.x, q.y, q.z, q.w}, numbers(body->velocity()),
                           numbers(body->angular_velocity())});
        });
    return out;
}

json stored_prefs() {
    json out = json::object();
    // Each value keeps its stored type, so the number 3 and the text "3" give different digests.
    for (const auto& [key, value] : engine::prefs::entries())
        std::visit([&, k = key](const auto& v) { out[k] = v; }, value);
    return out;
}

json new_analytics_rows() {
    json out = json::array();
    const auto events = services::analytics::events();
    // Their times are the wall clock's, which no replay repeats.
    for (size_t i = earlier_rows; i < events.size(); ++i) out.push_back({events[i].name, events[i].values});
    return out;
}
}  // namespace

void mark_run_start() { earlier_rows = services::analytics::events().size(); }

std::string state_digest(engine::Engine& engine) {
    Session session{engine, 0};
    // The empty request has no "set", so cmd_state reads the shared state without changing it.
    const json state = {{"frame", engine.clock().frame},
                        {"time", engine.clock().now},
                        {"scene", engine.scenes().current_index()},
                        {"bodies", bodies(engine)},
                        {"shared", cmd_state(session, json::object())},
                        {"prefs", stored_prefs()},
                        {"analytics", new_analytics_rows()}};
    // Invalid UTF-8, which could come from an object name or a preference, is replaced here; the
    // default handler would throw.
    return record::fingerprint(state.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string log_state_digest(engine::Engine& engine) {
    const std::string digest = state_digest(engine);
    engine::log::info("State digest: " + digest);
    return digest;
}

}  // namespace app::automation
