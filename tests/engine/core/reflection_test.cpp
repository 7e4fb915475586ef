// By-name access to fields and operations: what scene files, buttons and the console rely on.
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/reflection.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using nlohmann::json;

// Resolves references by object name in the current scene.
class NameContext : public engine::FieldContext {
public:
    // Holds the scene by reference, so a context must not be used after that scene has been
    // replaced.
    explicit NameContext(engine::Scene& s) : scene(s) {}
    // A JSON null is a valid empty reference and sets no error. Any other value that is not a
    // string fails just like an unknown path, and dump() keeps the quotes in the message, as in:
    // no object "Missing".
    engine::GameObject* resolve(const json& ref, std::string& error) override {
        if (ref.is_null()) return nullptr;
        engine::GameObject* o = ref.is_string() ? scene.find_path(ref.get<std::string>()) : nullptr;
        if (!o) error = "no object " + ref.dump();
        return o;
    }
    // Writes the form that resolve() accepts, a path or null, so a reference that is read out can
    // be set again.
    json reference(const engine::GameObject* o) override { return o ? json(o->path()) : json(); }
    engine::Assets& assets() override { return engine::Assets::shared(); }
    engine::Scene& scene;
};

TEST_F(CoreTest, ClassesAreFoundByNameWithTheirBases) {
    const engine::ClassInfo* info = engine::ClassDB::find("Recorder");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->is_a(engine::Behaviour::static_class()));
    // Field lookup continues into the base classes, which is how set_field can change "enabled" on
    // a Recorder.
    EXPECT_NE(info->find_field("enabled"), nullptr);  // from Component
    EXPECT_EQ(engine::ClassDB::find("Nope"), nullptr);
    ASSERT_TRUE(info->create);
    EXPECT_NE(dynamic_cast<Recorder*>(info->create().get()), nullptr);
}

// An empty string returned from set_field or get_field means success. Conversions that lose
// nothing are accepted, such as 3.0 for an int or 2 for a float.
TEST_F(CoreTest, FieldsAreSetAndReadByName) {
    Recorder& r = script("r");
    scene().create_object("Ramp");
    NameContext ctx(scene());
    EXPECT_EQ(engine::set_field(r, "count", 3.0, ctx), "");  // a whole number written as 3.0
    EXPECT_EQ(engine::set_field(r, "speed", 2, ctx), "");     // an integer for a float
    EXPECT_EQ(engine::set_field(r, "other", "Ramp", ctx), "");
    EXPECT_EQ(engine::set_field(r, "enabled", false, ctx), "");
    EXPECT_EQ(r.count, 3);
    EXPECT_FLOAT_EQ(r.speed, 2);
    EXPECT_EQ(r.other->name, "Ramp");
    EXPECT_FALSE(r.enabled());
    json out;
    EXPECT_EQ(engine::get_field(r, "other", ctx, out), "");
    EXPECT_EQ(out, "Ramp");
}

// One write to try and the exact message it must return; an empty message marks a write that must
// succeed.
struct BadField {
    const char* field;
    json value;
    const char* error;
};

// A misspelt name, a wrong type, a fraction and an out-of-range number each have their own
// message. 5000000000 does not fit an int and must be refused, not wrapped. The final checks show
// that count and speed still hold their defaults of 0 and 1.
TEST_F(CoreTest, BadFieldWritesAreRefusedWithAClearErrorAndChangeNothing) {
    Recorder& r = script("r");
    NameContext ctx(scene());
    const BadField cases[] = {
        {"cuont", 1, "Recorder has no field 'cuont'"},
        {"count", "3", "Recorder.count: expected an integer, got string"},
        {"count", 2.5, "Recorder.count: expected an integer from -2147483648 to 2147483647, got 2.5"},
        {"count", 5000000000LL, "Recorder.count: expected an integer from -2147483648 to 2147483647, got 5000000000"},
        {"speed", true, "Recorder.speed: expected a number, got boolean"},
        {"other", "Missing", "Recorder.other: no object \"Missing\""},
        {"peer", "r", ""},  // the object has a Recorder: fine
    };
    for (const BadField& c : cases) EXPECT_EQ(engine::set_field(r, c.field, c.value, ctx), c.error) << c.field;
    json none;
    EXPECT_EQ(engine::get_field(r, "nothing", ctx, none), "Recorder has no field 'nothing'");
    EXPECT_EQ(r.count, 0);
    EXPECT_FLOAT_EQ(r.speed, 1);
}

// Calls go in either as a typed Arg or as JSON, with the same result convention: empty on success,
// otherwise the message. An int widens to a float parameter, but a float is not narrowed to an
// int. A refused Arg is reported by its type, a refused JSON value by its text.
TEST_F(CoreTest, OperationsAreCalledByNameAndWrongArgumentsRefused) {
    Recorder& r = script("r");
    EXPECT_EQ(engine::call_operation(r, "Ping"), "");
    EXPECT_EQ(engine::call_operation(r, "SetCount", engine::Arg{4}), "");
    EXPECT_EQ(engine::call_operation(r, "SetSpeed", engine::Arg{3}), "");  // int accepted for float
    EXPECT_EQ(engine::call_operation_json(r, "SetLabel", json("pup")), "");
    EXPECT_EQ(engine::call_operation_json(r, "SetCount", json(6)), "");
    EXPECT_EQ(r.count, 6);
    EXPECT_FLOAT_EQ(r.speed, 3);
    EXPECT_EQ(r.label, "pup");
    EXPECT_EQ(only("r.Ping").size(), 1u);

    EXPECT_EQ(engine::call_operation(r, "Pong"), "Recorder has no operation 'Pong'");
    EXPECT_EQ(engine::call_operation(r, "SetCount", engine::Arg{1.5f}),
              "Recorder: operation 'SetCount' takes an integer, not a number");
    EXPECT_EQ(engine::call_operation(r, "SetLabel", engine::Arg{1}),
              "Recorder: operation 'SetLabel' takes a string, not an integer");
    EXPECT_EQ(engine::call_operation(r, "Ping", engine::Arg{std::string("x")}),
              "Recorder: operation 'Ping' takes no argument, not a string");
    EXPECT_EQ(engine::call_operation_json(r, "SetCount", json("6")),
              "Recorder: operation 'SetCount' takes an integer, got \"6\"");
    // The last accepted call set 6, so the refused 1.5 and "6" must have left the field alone.
    EXPECT_EQ(r.count, 6);
}

}  // namespace
}  // namespace coretest
