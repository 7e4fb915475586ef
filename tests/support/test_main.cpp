#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"

namespace {
// Every test is a run of its own: it starts from a fresh application start, whatever the tests
// before it (in any order) left behind, and its files are closed when it ends.
class FreshRunPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { run_ = std::make_unique<engine::RunState>(); }
    void OnTestEnd(const testing::TestInfo&) override { run_.reset(); }
    std::unique_ptr<engine::RunState> run_;
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::log::set_stderr(false);  // tests read the log from memory
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRunPerTest);
    return RUN_ALL_TESTS();
}
