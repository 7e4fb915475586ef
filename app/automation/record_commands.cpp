// Commands on the run's record: the state digest a record's end and a replay compare.
#include "app/automation/commands.h"
#include "app/automation/state_digest.h"

namespace app::automation {

json cmd_digest(Session& s, const json&) { return {{"digest", state_digest(s.engine)}}; }

}  // namespace app::automation
