#pragma once
// The analytics service: named events with a dictionary of values, one row each in the table
// "analytics_events" of the preference store's SQLite file (a connection of its own). While
// the preference store lives in memory, so do the events.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace services::analytics {

using Values = std::map<std::string, nlohmann::json>;

struct Event {
    std::string name;
    nlohmann::json values;  // an object
    double time = 0;        // seconds since the Unix epoch
};

// Appends one event. When the file cannot take it the reason is logged, the event is kept in
// memory and written before the next one; false then.
bool record(std::string_view name, const Values& values);

// The game's side: hand the event over and carry on.
inline void send(std::string_view name, const Values& values) { record(name, values); }

// Every event recorded, oldest first (from the file, then any not yet written).
std::vector<Event> events();

// Closes the connection and forgets events kept in memory (a new application start).
void reset();

}  // namespace services::analytics
