#pragma once
// The automation console: one JSON request per line in, one JSON answer per line out, in
// order. Every answer carries "ok"; a failed request gets {"ok": false, "error": "..."} and
// the game goes on. A request's "id", when present, is echoed in its answer.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/automation/session.h"
#include "app/run_host.h"

namespace app::automation {

class Console : public RequestHandler {
public:
    Console(engine::Engine& engine, float fixed_dt, FrameHost* host = nullptr) : session_{engine, fixed_dt, host} {}

    // One request line; the answer line, without its newline. Never throws.
    std::string handle(std::string_view line) override;
    bool quit() const { return session_.quit; }
    // Sees every request of a known command, by the command's name and as it was given, before
    // it runs (a recording keeps those that change the run).
    using RequestTap = std::function<void(std::string_view command, std::string_view line)>;
    void set_request_tap(RequestTap tap) { tap_ = std::move(tap); }

    // Reads requests until "quit" or the end of the input, answering each at once.
    void run(std::istream& in, std::ostream& out);

private:
    json answer(std::string_view line);

    Session session_;
    RequestTap tap_;
};

// The console's side of a record (app/record/run_tape.h): a console for a replay's requests,
// and the state digest.
ConsoleParts console_parts();

}  // namespace app::automation
