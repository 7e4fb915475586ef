#include "engine/render/resolution_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::choose_scale;
using engine::ResolutionScale;

constexpr float kBudget = 1.f / 60;
constexpr float kFullHdFloor = 2.f / 3;  // 1280x720 in 1920x1080

std::vector<float> frames(size_t n, float ms) { return std::vector<float>(n, ms / 1000); }

// Sixty frames: `slow` of them at `slow_ms`, the rest at `ms`.
std::vector<float> mixed(float ms, size_t slow, float slow_ms) {
    std::vector<float> t = frames(60 - slow, ms);
    for (size_t i = 0; i < slow; ++i) t.push_back(slow_ms / 1000);
    return t;
}

TEST(ResolutionScale, TheChoiceStepsDownWhenSlowAndUpOnlyWithRoomToSpare) {
    struct Case {
        const char* what;
        float current;
        std::vector<float> times;
        float floor;
        float expected;
        std::vector<float> known = {};  // seconds by step: 1, 0.9, 0.81 ...
    };
    const Case cases[] = {
        {"fast at the top stays", 1, frames(60, 10), kFullHdFloor, 1},
        {"slow at the top steps down", 1, frames(60, 22), kFullHdFloor, 0.9f},
        {"just over the budget steps down", 1, frames(60, 17.2f), kFullHdFloor, 0.9f},
        {"fast enough below steps up", 0.9f, frames(60, 11), kFullHdFloor, 1},
        {"in the margin stays: up would overrun", 0.9f, frames(60, 13), kFullHdFloor, 0.9f},
        {"the last step is the floor", 0.729f, frames(60, 30), kFullHdFloor, kFullHdFloor},
        {"at the floor stays however slow", kFullHdFloor, frames(60, 40), kFullHdFloor, kFullHdFloor},
        {"from the floor up to the step above", kFullHdFloor, frames(60, 8), kFullHdFloor, 0.729f},
        {"a few stalls do not count", 1, mixed(10, 5, 40), kFullHdFloor, 1},
        {"a tenth of the frames slow does", 1, mixed(10, 7, 40), kFullHdFloor, 0.9f},
        {"a stall keeps a lower step from rising", 0.9f, mixed(8, 7, 40), kFullHdFloor, 0.81f},
        {"a small window never scales", 1, frames(60, 40), 1, 1},
        {"a scale between steps keeps to the step below it", 0.95f, frames(60, 13), kFullHdFloor, 0.9f},
        {"no frames yet", 0.9f, {}, kFullHdFloor, 0.9f},
        {"a lower step known to be faster is taken", 1, frames(60, 37), kFullHdFloor, 0.9f, {0, 0.030f}},
        {"a lower step known to be no faster is not: the floor is tried", 1, frames(60, 37), kFullHdFloor,
         kFullHdFloor, {0, 0.036f}},
        {"the floor known to gain too little for its blur is not", 1, frames(60, 37), kFullHdFloor, 1,
         {0, 0.036f, 0, 0, 0.034f}},
        {"the floor known to be well faster is taken", 1, frames(60, 37), kFullHdFloor, kFullHdFloor,
         {0, 0.036f, 0, 0, 0.028f}},
        {"one step above the floor, the floor is the step below", 0.729f, frames(60, 30), kFullHdFloor, 0.729f,
         {0, 0, 0, 0, 0.031f}},
        {"from the floor, back to the whole view it gained too little on", kFullHdFloor, frames(60, 35),
         kFullHdFloor, 1, {0.037f}},
        {"from the floor well faster than the whole view, stays", kFullHdFloor, frames(60, 30), kFullHdFloor,
         kFullHdFloor, {0.037f}},
        {"from a step no faster than the one above, back up", 0.9f, frames(60, 36), kFullHdFloor, 1, {0.037f, 0}},
        {"from a step that is faster, on down", 0.9f, frames(60, 30), kFullHdFloor, 0.81f, {0.037f, 0}},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(choose_scale(c.current, c.times, c.floor, kBudget, c.known), c.expected, 1e-3f) << c.what;
}

TEST(ResolutionScale, TheFloorKeepsTheViewAtLeast1280x720) {
    EXPECT_NEAR(engine::scale_floor(1920, 1080), 2.f / 3, 1e-6f);
    EXPECT_EQ(engine::scale_floor(1280, 720), 1.f);
    EXPECT_EQ(engine::scale_floor(800, 600), 1.f);
    EXPECT_NEAR(engine::scale_floor(3840, 2160), 1.f / 3, 1e-6f);
    EXPECT_NEAR(engine::scale_floor(2560, 720), 1.f, 1e-6f);  // as tall as the floor already
    EXPECT_EQ(engine::scaled_size(1920, 1080, engine::scale_floor(1920, 1080)), (engine::ViewSize{1280, 720}));

    // A fixed value a player chose keeps to the floor and to 1 as well.
    EXPECT_NEAR(ResolutionScale(0.5f).scale(1920, 1080), 2.f / 3, 1e-6f);
    EXPECT_NEAR(ResolutionScale(0.8f).scale(1920, 1080), 0.8f, 1e-6f);
    EXPECT_EQ(ResolutionScale(0.5f).scale(1280, 720), 1.f);
    EXPECT_EQ(ResolutionScale(1.5f).scale(1920, 1080), 1.f);
}

// A frame whose cost is part fixed and part by the pixels filled, with a cost of its own for
// scaling the view up (on a software renderer it can outweigh the pixels saved): the automatic
// scale finds the step that holds the budget, or the sharpest that comes nearest, and stays.
TEST(ResolutionScale, TheAutomaticScaleSettlesWithoutGoingBackAndForth) {
    struct Case {
        float fixed_ms, pixels_ms;  // the cost at scale 1
        float settled;
        float scaling_ms = 0;  // added below scale 1
    };
    for (const Case& c : {Case{4, 20, 0.729f}, Case{3, 10, 1}, Case{9, 12, 0.729f}, Case{14, 30, kFullHdFloor},
                          Case{10, 27, 1, 13}, Case{4, 20, 0.729f, 2}}) {
        ResolutionScale scale;
        float s = scale.scale(1920, 1080);
        int changes = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            const float cost = (c.fixed_ms + c.pixels_ms * s * s + (s < 1 ? c.scaling_ms : 0)) / 1000;
            const float next = scale.frame(cost, 1920, 1080);
            changes += next != s;
            s = next;
        }
        const std::string what = std::to_string(c.fixed_ms) + " + " + std::to_string(c.pixels_ms) + " ms";
        EXPECT_NEAR(s, c.settled, 1e-3f) << what;
        EXPECT_LE(changes, 4) << what;
        if (s > kFullHdFloor && c.scaling_ms == 0) {
            EXPECT_LE(c.fixed_ms + c.pixels_ms * s * s, 1000 * kBudget) << what;
        }
    }
    // A fixed scale never moves.
    ResolutionScale fixed(0.8f);
    for (int frame = 0; frame < 200; ++frame) EXPECT_NEAR(fixed.frame(0.05f, 1920, 1080), 0.8f, 1e-6f);
    // The player's choice takes at once; automatic again starts from the whole view and follows
    // the frames from there.
    fixed.set_fixed(0.9f);
    EXPECT_NEAR(fixed.scale(1920, 1080), 0.9f, 1e-6f);
    fixed.set_fixed(std::nullopt);
    EXPECT_EQ(fixed.scale(1920, 1080), 1.f);
    for (size_t frame = 0; frame < ResolutionScale::kFramesPerChoice; ++frame) fixed.frame(0.05f, 1920, 1080);
    EXPECT_NEAR(fixed.scale(1920, 1080), 0.9f, 1e-6f);
}

// Frames of a scene whose scaled steps are slower than the whole view (on a software renderer
// scaling the view up costs more than its pixels save). Once learnt, that stays for the scene
// however much a busy machine slows every frame; a scene load forgets it, and the frames just
// after a load do not count.
TEST(ResolutionScale, WhatWasLearntStaysInASceneAndGoesWithALoad) {
    ResolutionScale scale;
    float busy = 1;  // the machine's load, as a factor on every frame
    auto run = [&](int frames, float whole_ms) {
        int changes = 0;
        float s = scale.scale(1920, 1080);
        for (int frame = 0; frame < frames; ++frame) {
            const float ms = s < 1 ? 8 + 12 * s * s + 13 : whole_ms;
            const float next = scale.frame(busy * ms / 1000, 1920, 1080);
            changes += next != s;
            s = next;
        }
        return changes;
    };
    EXPECT_EQ(run(600, 20), 4) << "down once to learn the step below and once the floor, and back each time";
    EXPECT_EQ(scale.scale(1920, 1080), 1.f);
    busy = 1.5f;
    EXPECT_EQ(run(600, 20), 0) << "a busy spell tried the slower step again";
    busy = 1;

    scale.scene_loaded();
    EXPECT_EQ(scale.scale(1920, 1080), 1.f);
    // The load's own slow frames, then a scene that fits at the whole view: it stays there.
    for (int frame = 0; frame < ResolutionScale::kSettleFrames; ++frame) scale.frame(0.5f, 1920, 1080);
    EXPECT_EQ(run(120, 12), 0);
    // Another load, into a scene over the budget: its steps are unknown, so the one below is tried.
    scale.scene_loaded();
    EXPECT_EQ(run(ResolutionScale::kSettleFrames + ResolutionScale::kFramesPerChoice, 20), 1);
    EXPECT_NEAR(scale.scale(1920, 1080), 0.9f, 1e-6f);
}

}  // namespace
