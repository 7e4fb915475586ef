/*
 * Queues each recorded event in memory, then moves the queue to an SQLite table when the
 * preference store has a file. Reading joins the table's rows and what is still queued. The table
 * is looked up on each use, so it follows a change of the preference path.
 */
#include "services/analytics/analytics.h"

#include <chrono>
#include <memory>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/prefs/prefs.h"
#include "services/analytics/event_table.h"

namespace services::analytics {

namespace {
struct Store {
    std::unique_ptr<EventTable> table;
    std::vector<Event> unsaved;  // the in-memory store, or rows the file could not take yet
};

Store& store() {
    static Store s;
    return s;
}

// The table of the preference store's current file; null while the store is in memory.
EventTable* table() {
    Store& s = store();
    const std::string& path = engine::prefs::path();
    if (path.empty()) {
        s.table.reset();
        return nullptr;
    }
    // A table that failed to open is kept for its path, so the error is logged once and opening is
    // not tried again until the path changes or reset() runs.
    if (!s.table || s.table->path() != path) {
        s.table = std::make_unique<EventTable>(path);
        if (!s.table->ok()) engine::log::error("Analytics: " + s.table->error() + "; events are kept in memory");
    }
    return s.table->ok() ? s.table.get() : nullptr;
}

double now_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Writes what waits in memory, oldest first; stops at the first row the file refuses.
bool flush(EventTable& t) {
    Store& s = store();
    size_t written = 0;
    std::string err;
    for (; written < s.unsaved.size(); ++written) {
        err = t.append(s.unsaved[written]);
        if (!err.empty()) break;
    }
    // Removes just the rows written, so none is stored twice: if the third of five is refused, two
    // go and three wait in order.
    s.unsaved.erase(s.unsaved.begin(), s.unsaved.begin() + static_cast<std::ptrdiff_t>(written));
    if (!err.empty()) engine::log::error("Analytics: " + err + "; the event is kept in memory");
    return err.empty();
}
}  // namespace

bool record(std::string_view name, const Values& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    // Queued before the table is tried, so a failed write cannot lose the event and older ones go
    // first.
    store().unsaved.push_back(Event{std::string(name), std::move(object), now_seconds()});
    EventTable* t = table();
    // No table and an empty path is the in-memory mode, a success; no table with a path means the
    // file did not open.
    return t ? flush(*t) : engine::prefs::path().empty();
}

std::vector<Event> events() {
    std::vector<Event> out;
    if (EventTable* t = table()) {
        if (auto rows = t->read_all()) out = std::move(*rows);
        else engine::log::error("Analytics: " + t->error());
    }
    const auto& unsaved = store().unsaved;
    out.insert(out.end(), unsaved.begin(), unsaved.end());
    return out;
}

void reset() {
    store().table.reset();
    store().unsaved.clear();
}

namespace {
[[maybe_unused]] const engine::RunState::Piece run_piece{engine::RunState::kLayersAbove, reset};
}

}  // namespace services::analytics
