/*
 * Holds the process-wide asset table, built on the first call.
 */
#include "engine/core/assets.h"

namespace engine {

Assets& Assets::shared() {
    static Assets assets;
    return assets;
}

}  // namespace engine
