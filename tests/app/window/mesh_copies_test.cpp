// GPU copies of meshes: kept while drawn, freed when their mesh is gone or has not been drawn
// for a while, and made again when it is drawn again.
#include "app/window/mesh_copies.h"

#include <gtest/gtest.h>

namespace {

constexpr long kIdle = 120;

// Two meshes, each with a copy made in frame 0: copies are numbered in the order they are made.
class MeshCopies : public ::testing::Test {
protected:
    int made = 0;
    std::vector<int> released;
    app::MeshCopies<int> copies{[this](int& c) { released.push_back(c); }};
    std::shared_ptr<engine::Mesh> first = engine::Mesh::box("first", {1, 1, 1});
    std::shared_ptr<engine::Mesh> second = engine::Mesh::box("second", {1, 1, 1});

    void SetUp() override {
        get(first, 0);
        get(second, 0);
    }
    int get(const std::shared_ptr<engine::Mesh>& mesh, long frame) {
        return copies.get(mesh, frame, [&](const engine::Mesh&) { return ++made; });
    }
};

TEST_F(MeshCopies, DrawnOnesStayUndrawnOnesGoAndComeBack) {
    // The first is drawn every frame, the second is hidden.
    for (long frame = 1; frame <= kIdle + 1; ++frame) {
        EXPECT_EQ(get(first, frame), 1) << "made once, however often it is drawn";
        copies.free_unused(frame, kIdle);
    }
    EXPECT_EQ(released, std::vector<int>{2}) << "undrawn for longer than the idle frames";
    EXPECT_EQ(copies.size(), 1u);
    // Shown again: a new copy, kept from then on.
    EXPECT_EQ(get(second, kIdle + 2), 3);
    copies.free_unused(kIdle + 2, kIdle);
    EXPECT_EQ(get(second, kIdle + 3), 3);
}

TEST_F(MeshCopies, OneThatGaveBackItsVerticesKeepsItsCopyUndrawn) {
    first->free_cpu_copy();
    copies.free_unused(kIdle + 1, kIdle);
    EXPECT_EQ(released, std::vector<int>{2}) << "only the one that can be made again";
    EXPECT_EQ(get(first, kIdle + 2), 1);
}

TEST_F(MeshCopies, GoneOrResizedMeshesAreNotDrawnFromAStaleCopy) {
    first->vertices.pop_back();
    EXPECT_EQ(get(first, 1), 3);
    EXPECT_EQ(released, std::vector<int>{1});
    second.reset();
    copies.free_unused(1, kIdle);
    EXPECT_EQ(released, (std::vector<int>{1, 2})) << "freed at the first sweep, drawn lately or not";
    std::vector<int> at_close;
    {
        app::MeshCopies<int> closing([&](int& copy) { at_close.push_back(copy); });
        closing.get(first, 0, [](const engine::Mesh&) { return 7; });
    }
    EXPECT_EQ(at_close, std::vector<int>{7}) << "the window closing frees what is left";
}

}  // namespace
