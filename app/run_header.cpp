/*
 * Builds the log's header line from the run's facts, the version and the current UTC time.
 */
#include "app/run_header.h"

#include <ctime>

#include "app/version.h"

namespace app {

std::string header_line(const RunFacts& facts) {
    char started[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 20 characters and a NUL, as in 2000-01-02T03:04:05Z, so 32 bytes are enough.
    std::strftime(started, sizeof started, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return "==== Sirenhound " + std::string(version()) + " run started " + started + "; renderer: " + facts.renderer +
           "; audio: " + facts.audio + "; store: " + facts.store + " ====";
}

}  // namespace app
