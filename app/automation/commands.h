#pragma once
// The console's commands: one JSON request in, the fields of its answer out ("ok" is added by
// the console). A handler throws CommandError for anything it cannot do.
#include <functional>
#include <map>
#include <string>

#include "app/automation/session.h"

namespace app::automation {

using Command = json (*)(Session&, const json& request);

// Every command by the name in the request's "cmd".
const std::map<std::string, Command, std::less<>>& command_table();

// The handlers, by group.
json cmd_step(Session&, const json&);
json cmd_scene(Session&, const json&);
json cmd_find(Session&, const json&);
json cmd_get(Session&, const json&);
json cmd_set(Session&, const json&);
json cmd_call(Session&, const json&);
json cmd_teleport(Session&, const json&);
json cmd_click(Session&, const json&);
json cmd_touch(Session&, const json&);
json cmd_key(Session&, const json&);
json cmd_pad(Session&, const json&);
json cmd_window(Session&, const json&);
json cmd_focus(Session&, const json&);
json cmd_prefs(Session&, const json&);
json cmd_state(Session&, const json&);
json cmd_ads(Session&, const json&);
json cmd_analytics(Session&, const json&);
json cmd_log(Session&, const json&);
json cmd_screenshot(Session&, const json&);
json cmd_digest(Session&, const json&);
json cmd_quit(Session&, const json&);

}  // namespace app::automation
