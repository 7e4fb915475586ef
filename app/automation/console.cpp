/*
 * Turns request lines into answer lines: run reads a line, handle guards it, and answer parses it,
 * finds the handler in the command table and wraps the result or the error. Failures become
 * answers instead of exceptions, so one bad request does not end the loop. The session's quit flag
 * ends it.
 */
#include "app/automation/console.h"

#include <istream>
#include <ostream>

#include "app/automation/commands.h"
#include "app/automation/state_digest.h"
#include "engine/platform/json_input.h"

namespace app::automation {

namespace {
json failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }
}  // namespace

json Console::answer(std::string_view line) {
    engine::ParsedJson request = engine::parse_json(line);
    if (!request.error.empty()) return failure("malformed request: " + request.error);
    const json& req = request.value;
    if (!req.is_object()) return failure("a request is a JSON object");
    json reply;
    try {
        // CommandError and json::exception both derive from std::exception, so their handlers must
        // come before the general one to keep their own wording.
        const std::string name = need_string(req, "cmd");
        const auto& table = command_table();
        auto it = table.find(name);
        if (it == table.end()) throw CommandError("unknown command '" + name + "'");
        // Comes after the lookup, so an unknown command is not tapped, and inside the try, so a
        // tap that throws fails the request before its command runs.
        if (tap_) tap_(name, line);
        reply = it->second(session_, req);
        reply["ok"] = true;
    } catch (const CommandError& e) {
        reply = failure(e.what());
    } catch (const json::exception& e) {
        reply = failure(std::string("bad request: ") + e.what());
    } catch (const std::exception& e) {
        reply = failure(std::string("failed: ") + e.what());
    } catch (...) {
        reply = failure("failed");
    }
    // A quit from inside the game (its quit confirmation) ends the run as a window's would:
    // this answer says so, and no request after it is read.
    if (session_.engine.quit_requested()) session_.quit = true;
    if (session_.quit) reply["quit"] = true;
    // Added after the handlers, so a failed command echoes its id too; the early returns above
    // have no request object to read one from.
    if (auto id = req.find("id"); id != req.end()) reply["id"] = *id;
    return reply;
}

std::string Console::handle(std::string_view line) {
    try {
        return show(answer(line));
    } catch (...) {  // only running out of memory gets here
        return R"({"ok":false,"error":"failed"})";
    }
}

void Console::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit() && std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines get no answer, so a client must not wait for one.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // Flushed per answer, because a client may wait for it before sending its next request.
        out << handle(line) << '\n' << std::flush;
    }
}

ConsoleParts console_parts() {
    return {[](engine::Engine& engine, float fixed_dt, FrameHost* host) -> std::unique_ptr<RequestHandler> {
                return std::make_unique<Console>(engine, fixed_dt, host);
            },
            log_state_digest};
}

}  // namespace app::automation
