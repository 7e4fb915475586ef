/*
 * Maps command names to handlers in one table, built on the first call and shared by later ones. A
 * handler can be reached from the console only through its entry here, since Console::answer looks
 * up the request's "cmd" in it.
 */
#include "app/automation/commands.h"

namespace app::automation {

const std::map<std::string, Command, std::less<>>& command_table() {
    // The transparent std::less<> allows lookup by a string_view without building a string.
    static const std::map<std::string, Command, std::less<>> table = {
        {"step", cmd_step},         {"scene", cmd_scene},   {"find", cmd_find},   {"get", cmd_get},
        {"call", cmd_call},         {"teleport", cmd_teleport},
        {"set", cmd_set},
        {"click", cmd_click},       {"touch", cmd_touch},   {"key", cmd_key},
        {"pad", cmd_pad},           {"window", cmd_window},   {"focus", cmd_focus},
        {"prefs", cmd_prefs},       {"state", cmd_state},   {"ads", cmd_ads},     {"analytics", cmd_analytics},
        {"log", cmd_log},           {"screenshot", cmd_screenshot}, {"digest", cmd_digest},
        {"quit", cmd_quit},
    };
    return table;
}

}  // namespace app::automation
