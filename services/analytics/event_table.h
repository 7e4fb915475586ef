#pragma once
// The "analytics_events" table in one SQLite file. Values are bound, never spliced into SQL.
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/analytics.h"

struct sqlite3;

namespace services::analytics {

class EventTable {
public:
    // Opens or creates the file and the table; check error() afterwards.
    explicit EventTable(const std::string& path);
    ~EventTable();
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // "" on success, otherwise why the row was not written.
    std::string append(const Event& event);
    // Every row, oldest first; nullopt (and error() set) when the file cannot be read.
    std::optional<std::vector<Event>> read_all();

private:
    std::string fail(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::string error_;
};

}  // namespace services::analytics
