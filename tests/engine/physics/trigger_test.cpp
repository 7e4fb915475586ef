#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

class TriggerTest : public PhysicsTest {
public:
    // A gate volume at the origin, and a weightless ball that the tests push through it.
    TriggerTest()
        : gate(box("Gate", {0, 0, 0}, {4, 4, 1}, true)),
          gate_log(gate.add_component<Recorder>()),
          mover(ball("Mover", {0, 0, -5}, 1, false)),
          mover_log(mover.game_object().add_component<Recorder>()) {}

    GameObject& gate;
    Recorder& gate_log;
    Rigidbody& mover;
    Recorder& mover_log;
};

TEST_F(TriggerTest, FiresOncePerEntryOnBothObjectsAndAgainAfterReentering) {
    mover.set_velocity({0, 0, 5});
    run(1);  // to the middle of the gate, and staying inside for a while
    mover.set_velocity({0, 0, 0});
    run(0.5f);
    EXPECT_EQ(gate_log.contacts, std::vector<std::string>{"Mover"});
    EXPECT_EQ(mover_log.contacts, std::vector<std::string>{"Gate"});

    mover.set_velocity({0, 0, 5});
    run(1);  // out the far side
    EXPECT_EQ(gate_log.contacts.size(), 1u);
    mover.set_velocity({0, 0, -5});
    run(1);  // back through
    EXPECT_EQ(gate_log.contacts.size(), 2u);
    EXPECT_EQ(mover_log.contacts.size(), 2u);
    EXPECT_TRUE(gate_log.collisions.empty()) << "a trigger never collides";
    EXPECT_NEAR(mover.transform().position().z, 0.f, 0.05f) << "the trigger does not slow the ball";
}

TEST_F(TriggerTest, AScriptMovedObjectEntersToo) {
    GameObject& walker = object("Walker", {10, 0, 0});
    walker.add_component<engine::SphereCollider>();
    walker.add_component<Rigidbody>().set_use_gravity(false);
    run(0.1f);
    walker.transform().set_position({0, 0, 0});  // walks by setting its transform
    run(0.1f);
    EXPECT_EQ(gate_log.contacts, (std::vector<std::string>{"Walker"}));
}

TEST_F(TriggerTest, AMovedVolumeCatchesARestingBody) {
    run(0.1f);
    gate.transform().set_position({0, 0, -5});
    run(0.1f);
    EXPECT_EQ(mover_log.contacts, std::vector<std::string>{"Gate"});
}

TEST_F(TriggerTest, HiddenObjectsAndDisabledCollidersTakePartInNothing) {
    struct Case {
        const char* name;
        void (*hide)(TriggerTest&);
        void (*show)(TriggerTest&);
    };
    const Case cases[] = {
        {"hidden mover", [](TriggerTest& t) { t.mover.game_object().set_active(false); },
         [](TriggerTest& t) { t.mover.game_object().set_active(true); }},
        {"hidden gate", [](TriggerTest& t) { t.gate.set_active(false); }, [](TriggerTest& t) { t.gate.set_active(true); }},
        {"disabled gate collider",
         [](TriggerTest& t) { t.gate.get_component<engine::Collider>()->set_enabled(false); },
         [](TriggerTest& t) { t.gate.get_component<engine::Collider>()->set_enabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gate_log.contacts.clear();
        mover_log.contacts.clear();
        mover.place({0, 0, -5}, {1, 0, 0, 0});
        c.hide(*this);
        mover.transform().set_position({0, 0, 0});  // right inside while hidden
        run(0.5f);
        EXPECT_TRUE(gate_log.contacts.empty());
        EXPECT_TRUE(mover_log.contacts.empty());
        // Shown again inside the volume: that is an entry.
        c.show(*this);
        run(0.1f);
        EXPECT_EQ(gate_log.contacts.size(), 1u);
        // Hidden while inside, then out and back: one more entry, not two.
        c.hide(*this);
        run(0.1f);
        c.show(*this);
        run(0.1f);
        EXPECT_EQ(gate_log.contacts.size(), 2u);
    }
}

// Destroys or hides the entering object from inside its handler.
class Bouncer : public engine::Behaviour {
public:
    bool destroy = true;
    void on_contact(engine::Collider& other) override {
        if (destroy) GameObject::destroy(other.game_object());
        else other.game_object().set_active(false);
    }
};

TEST_F(TriggerTest, AnObjectRemovedInsideAHandlerGetsNoFurtherEvents) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        engine::Scene& s = scene();
        GameObject& g = box("Trap", {20, 0, 0}, {4, 4, 4}, true);
        g.add_component<Bouncer>().destroy = destroy;
        Recorder& after = g.add_component<Recorder>();  // runs after the bouncer
        std::vector<Recorder*> victims;
        for (int i = 0; i < 3; ++i) {
            Rigidbody& v = ball("Victim" + std::to_string(i), {20, 10, float(i) * 0.1f}, 1, false);
            victims.push_back(&v.game_object().add_component<Recorder>());
        }
        run(0.05f);
        // All three jump in during the same step.
        for (int i = 0; i < 3; ++i)
            s.find("Victim" + std::to_string(i))->transform().set_position({20, 0, float(i) * 0.1f});
        run(0.05f);
        EXPECT_TRUE(after.contacts.empty()) << "each victim was gone before the second script";
        if (!destroy) {  // the volume's scripts run first, so the victims never saw it
            for (Recorder* v : victims) EXPECT_TRUE(v->contacts.empty());
        }
        run(0.2f);
        GameObject::destroy(g);
        run(0.05f);
    }
}

}  // namespace
}  // namespace physics_test
