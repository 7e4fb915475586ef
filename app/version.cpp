/*
 * Returns the version text that the build passes in as SIRENHOUND_VERSION.
 */
#include "app/version.h"

namespace app {

std::string_view version() { return SIRENHOUND_VERSION; }

}  // namespace app
