#include <gtest/gtest.h>

#include "engine/platform/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::log::set_stderr(false);  // tests read the log from memory
    return RUN_ALL_TESTS();
}
