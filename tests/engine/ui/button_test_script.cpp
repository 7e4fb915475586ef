/*
 * Registers the recorder's three operations by name, so that button bindings can find them.
 */
#include "tests/engine/ui/button_test_script.h"

namespace test_support {

ENGINE_REFLECT(ClickRecorder, engine::Behaviour) {
    r.operation("ping", &ClickRecorder::ping).operation("take_int", &ClickRecorder::take_int).operation("take_text", &ClickRecorder::take_text);
}

}  // namespace test_support
