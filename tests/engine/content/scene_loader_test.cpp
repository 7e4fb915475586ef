/*
 * Feeds scene files as text to the loader and checks both outcomes: the objects, references and
 * assets that a good file builds, and the file, path and reason with which a bad one is refused.
 * The fixture makes an empty scene named Test current, load() runs the loader on it, and at()
 * finds what was built by its path of object names. Templates must be written to the temporary
 * asset folder before the load that copies them. ContentProbe records what its fields held when it
 * was attached, so the order of the loader's steps is checked along with the values.
 */
#include "engine/content/scene_loader.h"

#include <gtest/gtest.h>

#include "engine/content/scene_assets.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/content/content_probe.h"
#include "tests/engine/content/temp_assets.h"

using contenttest::ContentNeedy;
using contenttest::ContentProbe;
using engine::GameObject;

namespace {

class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() {
        // The loader compares this name with the one in the file, and a file that says Other is
        // refused. The entry's second part is empty, so whatever the scene holds later came from
        // the text under test.
        eng.scenes().set_build_list({{"Test", {}}});
        eng.scenes().load_now(0);
        // The counter is static and outlives the fixture, so a count left by an earlier test in
        // the same process would fail the refusals' check for zero.
        ContentProbe::detached = 0;
    }
    engine::Scene& scene() { return *eng.scenes().current(); }
    // An empty result means that the text was loaded. The last argument is the name that errors
    // carry; no such file is written, while templates are looked up under assets.dir().
    std::optional<engine::content::LoadError> load(const std::string& text) {
        return engine::content::SceneLoader(assets.dir()).load_text(scene(), text, "scenes/test.json");
    }
    GameObject& at(const std::string& path) {
        GameObject* o = scene().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    contenttest::TempAssets assets;
    engine::Engine eng;
};

TEST_F(SceneLoaderTest, BuildsObjectsFieldsReferencesAndFlags) {
    auto err = load(R"({"name": "Test", "objects": [
        {"id": "a", "name": "A", "tag": "Player",
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "ContentProbe", "fields": {
             "count": 4, "speed": 2.5, "label": "hi", "offset": [1, 0, 0],
             "other": "c", "peer": "b", "list": ["b", null, "a"]}}],
         "children": [
            {"id": "b", "name": "B", "active": false, "transform": {"position": [0, 0, 1]},
             "components": [{"type": "ContentProbe", "fields": {"peer": "a", "enabled": false}}]}
         ]},
        {"id": "c", "name": "C"},
        {"name": "Anonymous"}
    ]})");
    ASSERT_FALSE(err) << err->message();

    GameObject& a = at("A");
    GameObject& b = at("A/B");
    auto* pa = a.get_component<ContentProbe>();
    auto* pb = b.get_component<ContentProbe>();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(a.tag, "Player");
    EXPECT_EQ(pa->count, 4);
    EXPECT_FLOAT_EQ(pa->speed, 2.5f);
    EXPECT_EQ(pa->label, "hi");
    EXPECT_EQ(pa->other.get(), scene().find_path("C"));  // a forward reference
    EXPECT_EQ(pa->peer.get(), pb);
    EXPECT_EQ(pb->peer.get(), pa);
    ASSERT_EQ(pa->list.size(), 3u);
    EXPECT_EQ(pa->list[0].get(), &b);
    // The null keeps its place as an empty reference, so the list still has three entries and "a"
    // stays at index 2.
    EXPECT_FALSE(pa->list[1]);
    EXPECT_FALSE(pb->enabled());
    // Every field, references included, is set before any component is attached.
    EXPECT_EQ(pa->count_at_attach, 4);
    // A and B name each other, so attaching each one as soon as it was read would leave at least
    // the first without its peer. Both being true shows that attaching waits until the references
    // are resolved.
    EXPECT_TRUE(pa->peer_at_attach && pb->peer_at_attach);
    // Flags and local transforms.
    EXPECT_TRUE(a.active_self());
    EXPECT_FALSE(b.active_self());
    // B's local (0, 0, 1) is doubled by A's scale to (0, 0, 2), turned by A's rotation and then
    // moved by A's position (1, 2, 3).
    const engine::Vec3 expected = engine::Vec3(1, 2, 3) + engine::euler({0, 90, 0}) * engine::Vec3(0, 0, 2);
    EXPECT_NEAR(glm::distance(b.transform().position(), expected), 0, 1e-4);
    EXPECT_NE(scene().find_path("Anonymous"), nullptr);
}

// One faulty text and the refusal it must bring: the path is compared in full, the reason only as
// a part of the one reported.
struct RefusalCase {
    const char* what;
    const char* objects;  // the "objects" list, or a whole file when it does not start with '['
    const char* path;
    const char* reason;
};

// Paths count the objects as they are written here, before the test puts one in front. The first
// string also becomes the test's name, so no two may be equal once their punctuation and spaces
// are replaced.
const RefusalCase kRefusals[] = {
    {"root is not an object", "\"just text\"", "/", "expected an object"},
    {"malformed", "{\"name\": ", "/", "not valid JSON"},
    {"unknown component", R"([{"name": "A", "components": [{"type": "Nope"}]}])", "/objects/0/components/0/type",
     "unknown component type 'Nope'"},
    {"abstract component", R"([{"name": "A", "components": [{"type": "Behaviour"}]}])",
     "/objects/0/components/0/type", "cannot be placed"},
    {"unknown field", R"([{"name": "A", "components": [{"type": "ContentProbe", "fields": {"cuont": 1}}]}])",
     "/objects/0/components/0/fields/cuont", "ContentProbe has no field 'cuont'"},
    {"unknown id", R"([{"name": "A", "components": [{"type": "ContentProbe", "fields": {"other": "ghost"}}]}])",
     "/objects/0/components/0/fields/other", "no object with id 'ghost'"},
    {"id of the wrong type", R"([{"name": "A", "components": [{"type": "ContentProbe", "fields": {"other": 3}}]}])",
     "/objects/0/components/0/fields/other", "expected an object id"},
    {"component missing on the named object",
     R"([{"id": "a", "name": "A"}, {"name": "B", "components": [{"type": "ContentProbe", "fields": {"peer": "a"}}]}])",
     "/objects/1/components/0/fields/peer", "has no ContentProbe"},
    {"wrong value type", R"([{"name": "A", "components": [{"type": "ContentProbe", "fields": {"count": "four"}}]}])",
     "/objects/0/components/0/fields/count", "expected an integer"},
    {"integer past its field", R"([{"name": "A", "components": [{"type": "ContentProbe", "fields": {"count": 4294967296}}]}])",
     "/objects/0/components/0/fields/count", "expected an integer from -2147483648 to 2147483647"},
    {"value the enumeration does not have",
     R"([{"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"alignment": 9}}]}])",
     "/objects/0/components/1/fields/alignment", "expected an integer from 0 to 8, got 9"},
    {"negative enumeration value",
     R"([{"name": "A", "components": [{"type": "RectTransform"}, {"type": "PedalButton", "fields": {"pedal": -1}}]}])",
     "/objects/0/components/1/fields/pedal", "expected an integer from 0 to 1, got -1"},
    {"bad list item", R"([{"id": "a", "name": "A", "components": [{"type": "ContentProbe", "fields": {"list": ["a", 1]}}]}])",
     "/objects/0/components/0/fields/list", "[1]"},
    {"duplicate id", R"([{"id": "a", "name": "A"}, {"name": "B", "children": [{"id": "a", "name": "C"}]}])",
     "/objects/1/children/0/id", "duplicate id 'a'"},
    {"id with a slash", R"([{"id": "a/b", "name": "A"}])", "/objects/0/id", "cannot hold '/'"},
    {"required reference missing", R"([{"name": "A", "components": [{"type": "ContentNeedy"}]}])",
     "/objects/0/components/0/fields/panel", "ContentNeedy.panel is required, but not set"},
    {"required reference null", R"([{"name": "A", "components": [{"type": "ContentNeedy", "fields": {"panel": null}}]}])",
     "/objects/0/components/0/fields/panel", "required, but null"},
    {"unknown operation",
     R"([{"id": "a", "name": "A", "components": [{"type": "ContentProbe"}, {"type": "Button", "fields": {"on_click":
        [{"target": "a", "component": "ContentProbe", "operation": "Bmup", "arg": 1}]}}]}])",
     "/objects/0/components/1/fields/on_click", "has no operation 'Bmup'"},
    {"operation argument of the wrong kind",
     R"([{"id": "a", "name": "A", "components": [{"type": "ContentProbe"}, {"type": "Button", "fields": {"on_click":
        [{"target": "a", "component": "ContentProbe", "operation": "Bump", "arg": "one"}]}}]}])",
     "/objects/0/components/1/fields/on_click", "takes an integer"},
    {"unknown object key", R"([{"name": "A", "actve": false}])", "/objects/0/actve", "unknown key"},
    {"missing name", R"([{"id": "a"}])", "/objects/0", "missing key 'name'"},
    {"bad transform", R"([{"name": "A", "transform": {"position": [1, 2]}}])", "/objects/0/transform/position",
     "3 numbers"},
    {"children not a list", R"([{"name": "A", "children": {}}])", "/objects/0/children", "expected a list"},
    {"scene named otherwise", R"({"name": "Other", "objects": []})", "/name", "named 'Other'"},
    {"no objects", R"({"name": "Test"})", "/", "missing key 'objects'"},
    {"unknown template", R"([{"template": "nothing", "id": "x"}])", "/objects/0/template", "not found"},
    {"template name leaving its folder", R"([{"template": "../scenes/x", "id": "x"}])", "/objects/0/template",
     "not a template name"},
    {"unknown kind of asset", R"({"name": "Test", "assets": {"meshes": {}}, "objects": []})", "/assets/meshes",
     "unknown kind of asset"},
    {"sprite with an unknown texture",
     R"({"name": "Test", "assets": {"sprites": {"Dot": {"texture": "nope"}}}, "objects": []})",
     "/assets/sprites/Dot", "no texture named 'nope'"},
    {"bad sprite", R"({"name": "Test", "assets": {"sprites": {"Dot": {"colour": [1, 0, 0]}}}, "objects": []})",
     "/assets/sprites/Dot", "unknown key 'colour'"},
    {"unknown sprite", R"([{"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "Nope"}}]}])",
     "/objects/0/components/1/fields/sprite", "no sprite named 'Nope'"},
};

class SceneRefusal : public SceneLoaderTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(SceneRefusal, NamesFilePathAndReasonAndLeavesNothing) {
    const RefusalCase& c = GetParam();
    std::string text = c.objects;
    // A case that starts with '[' is wrapped into a whole scene; the others are used as they are,
    // which lets them be wrong at the top level. The object inserted below ends in a comma, so an
    // empty list is left alone: a comma before ']' would be malformed JSON and hide the fault
    // under test. The 12 is the length of the text searched for, up to and including its '['.
    if (text.front() == '[') text = R"({"name": "Test", "objects": )" + text + "}";
    // An object made before the fault must be removed again.
    if (auto at = text.find("\"objects\": ["); at != std::string::npos && text[at + 12] != ']')
        text.replace(text.find("\"objects\": [") + 12, 0,
                     R"({"name": "Before", "components": [{"type": "ContentProbe"}]}, )");

    auto err = load(text);
    ASSERT_TRUE(err) << c.what;
    std::string path = c.path;
    if (path.rfind("/objects/", 0) == 0) {  // shifted by the object put in front
        // The index starts after the 9 characters of "/objects/". Only this first index moves, as
        // children keep their places: /objects/1/children/0/id becomes /objects/2/children/0/id. A
        // path that ends with the index, such as /objects/0, has no further slash, so end is npos
        // and nothing is appended.
        const size_t digit = 9;
        const size_t end = path.find('/', digit);
        path = "/objects/" + std::to_string(std::stoi(path.substr(digit, end - digit)) + 1) +
               (end == std::string::npos ? "" : path.substr(end));
    }
    const std::string message = err->message();
    EXPECT_EQ(err->file, "scenes/test.json") << c.what;
    // Found at 0 means that the message begins with the file and path, and the colon after the
    // path rules out a longer path that merely starts the same.
    EXPECT_EQ(message.find("scenes/test.json: " + path + ": "), 0u) << c.what << "\n" << message;
    EXPECT_NE(err->reason.find(c.reason), std::string::npos) << c.what << "\n" << message;
    // This covers the good object in front as well: a refusal takes back what was already built,
    // not just the faulty object.
    EXPECT_EQ(scene().root_count(), 0u) << c.what;
    EXPECT_EQ(ContentProbe::detached, 0) << "a component never attached must not be detached";
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneRefusal, testing::ValuesIn(kRefusals), [](const auto& info) {
    std::string name;
    // Google Test allows only letters, digits and underscores here, so "id with a slash" becomes
    // id_with_a_slash. The cast is needed because isalnum is undefined for negative char values.
    for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST_F(SceneLoaderTest, DeepNestingIsRefusedBeforeItIsWalked) {
    std::string deep = R"({"name": "Test", "objects": [)";
    // Each round opens two brackets and none is ever closed, so the text is about 200,000 deep and
    // incomplete as well. The reason must still be the depth, not the missing ends. A recursive
    // walk this deep could exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep += R"({"name": "n", "children": [)";
    auto err = load(deep);
    ASSERT_TRUE(err);
    EXPECT_NE(err->reason.find("nested deeper than 64"), std::string::npos) << err->message();

    // Brackets inside strings do not count, and a wide file is fine.
    std::string wide = R"({"name": "Test", "objects": [)";
    // The objects lie side by side, each only three brackets deep, with a comma before all but the
    // first. If the eight brackets in each name were counted, the eighth object would already pass
    // 64.
    for (int i = 0; i < 20000; ++i) wide += std::string(i ? "," : "") + R"({"name": "[[[[{{{{"})";
    EXPECT_FALSE(load(wide + "]}"));
    EXPECT_EQ(scene().root_count(), 20000u);
}

TEST_F(SceneLoaderTest, TemplateCopiesHaveTheirOwnIdsAndOverrides) {
    // Inside a template and its overrides, a plain id such as "wheel" means the object in the same
    // copy, and "truck" means that copy's root even when the copy is called truck1. From outside,
    // the copy's id goes in front, as in "truck1/body".
    assets.write("templates/truck.json", R"({"id": "truck", "name": "Truck",
        "components": [{"type": "ContentProbe", "fields": {"other": "wheel", "label": "truck"}}],
        "children": [
            {"id": "body", "name": "Body", "components": [{"type": "ContentProbe", "fields": {"other": "truck", "peer": "truck", "count": 1}}]},
            {"id": "wheel", "name": "Wheel", "active": true}
        ]})");
    auto err = load(R"({"name": "Test", "objects": [
        {"template": "truck", "id": "truck0", "transform": {"position": [5, 0, 0]}},
        {"template": "truck", "id": "truck1", "name": "Truck B", "active": false,
         "overrides": {"body": {"fields": {"ContentProbe": {"count": 7, "list": ["truck0/wheel", "wheel"]}}},
                       "wheel": {"active": false}}},
        {"id": "gm", "name": "GameManager", "components": [{"type": "ContentProbe", "fields": {"other": "truck1/body"}}]}
    ]})");
    ASSERT_FALSE(err) << err->message();

    // truck0 gives no name and keeps the template's; truck1 renames its root, and the paths to its
    // children change with it.
    GameObject& t0 = at("Truck");
    GameObject& t1 = at("Truck B");
    auto* body0 = at("Truck/Body").get_component<ContentProbe>();
    auto* body1 = at("Truck B/Body").get_component<ContentProbe>();
    EXPECT_EQ(t0.get_component<ContentProbe>()->other.get(), &at("Truck/Wheel"));
    EXPECT_EQ(t1.get_component<ContentProbe>()->other.get(), &at("Truck B/Wheel"));
    EXPECT_EQ(body0->other.get(), &t0);
    // The override of body sets just count and list, so peer still comes from the template.
    EXPECT_EQ(body1->peer.get(), t1.get_component<ContentProbe>());
    EXPECT_EQ(body0->count, 1);
    EXPECT_EQ(body1->count, 7);
    ASSERT_EQ(body1->list.size(), 2u);
    EXPECT_EQ(body1->list[0].get(), &at("Truck/Wheel"));
    EXPECT_EQ(body1->list[1].get(), &at("Truck B/Wheel"));
    EXPECT_NEAR(t0.transform().position().x, 5, 1e-5);
    EXPECT_FALSE(t1.active_self());
    EXPECT_TRUE(at("Truck/Wheel").active_self());
    EXPECT_FALSE(at("Truck B/Wheel").active_self());
    EXPECT_EQ(at("GameManager").get_component<ContentProbe>()->other.get(), &at("Truck B/Body"));
}

TEST_F(SceneLoaderTest, TemplateFaultsNameTheTemplateAndTheCopy) {
    assets.write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop", "id": "again"}]})");
    assets.write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "ContentProbe", "fields": {"count": true}}]})");
    assets.write("templates/ok.json", R"({"name": "Ok", "children": [{"id": "x", "name": "X"}]})");

    auto err = load(R"({"name": "Test", "objects": [{"template": "loop", "id": "l"}]})");
    ASSERT_TRUE(err);
    // The fault is placed in the template: the path starts at the template's root, without the
    // /objects/0 of the scene that copies it.
    EXPECT_EQ(err->file, "templates/loop.json");
    EXPECT_EQ(err->path, "/children/0/template");
    EXPECT_NE(err->reason.find("copies itself"), std::string::npos);

    err = load(R"({"name": "Test", "objects": [{"template": "bad", "id": "b"}]})");
    ASSERT_TRUE(err);
    // The message names both ends, first the place in the template, then the copy's id and where
    // the scene asks for it.
    EXPECT_EQ(err->message(),
              "templates/bad.json: /components/0/fields/count: expected an integer, got boolean "
              "(copied as 'b' by scenes/test.json /objects/0)");

    // A root id of the wrong kind is the template's fault, not the scene's that overrides it.
    assets.write("templates/numbered.json", R"({"id": 7, "name": "Numbered"})");
    err = load(R"({"name": "Test", "objects": [{"template": "numbered", "id": "n", "overrides": {"numbered": {"active": false}}}]})");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message().substr(0, err->message().find(',')), "templates/numbered.json: /id: expected a string");

    err = load(R"({"name": "Test", "objects": [{"template": "ok", "id": "o", "overrides": {"y": {"active": false}}}]})");
    ASSERT_TRUE(err);
    // The template has an x but no y, so the override is at fault and the path points into the
    // scene.
    EXPECT_EQ(err->path, "/objects/0/overrides/y");

    err = load(R"({"name": "Test", "objects": [{"template": "ok", "id": "o"}, {"template": "ok", "id": "o"}]})");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->path, "/objects/1/id");
    // Five refused loads ran on this one scene, so an object left behind by one of them would show
    // here.
    EXPECT_EQ(scene().root_count(), 0u);
}

TEST_F(SceneLoaderTest, DeclaredSpritesAndMaterialsBelongToTheScene) {
    auto err = load(R"({"name": "Test",
        "assets": {"sprites": {"Dot": {"color": [1, 0, 0], "texture": "ui_disc", "size": [32, 32]}},
                   "materials": {"Paint": {"color": [0, 0, 1, 1], "texture": "checker"},
                                 "Bricks": {"texture": "brick"}, "Lake": {"surface": "water"},
                                 "Yard": {"ground": "asphalt"}},
                   "textures": {"brick": {"pattern": "stripes", "size": [16, 16], "cell": 2}}},
        "objects": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "Dot"}}]},
                    {"name": "Icon2", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "white"}}]}]})");
    ASSERT_FALSE(err) << err->message();
    auto* image = at("Icon").get_component<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "Dot");
    EXPECT_FLOAT_EQ(image->sprite->color.g, 0);
    // What the file declares is kept in an extension of the scene, so it is looked up there and
    // not in the shared assets.
    auto& own = scene().extension<engine::content::SceneAssets>().assets;
    EXPECT_EQ(own.find<engine::Sprite>("Dot"), image->sprite);
    ASSERT_TRUE(own.find<engine::Material>("Paint"));
    EXPECT_EQ(own.find<engine::Material>("Paint")->main_texture->name, "checker");
    ASSERT_TRUE(own.find<engine::Material>("Bricks"));  // a texture of the file, whatever the order of sections
    EXPECT_EQ(own.find<engine::Material>("Bricks")->main_texture, own.find<engine::Texture>("brick"));
    // Paint gives neither a surface nor a ground, so it shows the defaults, Solid here and None
    // below.
    EXPECT_EQ(own.find<engine::Material>("Paint")->surface, engine::Surface::Solid);
    EXPECT_EQ(own.find<engine::Material>("Lake")->surface, engine::Surface::Water);
    EXPECT_EQ(own.find<engine::Material>("Yard")->ground, engine::Ground::Asphalt);
    EXPECT_EQ(own.find<engine::Material>("Paint")->ground, engine::Ground::None);
    EXPECT_FALSE(engine::Assets::shared().find<engine::Sprite>("Dot"));  // not leaked to other scenes
    ASSERT_TRUE(at("Icon2").get_component<engine::Image>()->sprite);  // shared ones still resolve
}

TEST_F(SceneLoaderTest, AMaterialOfAnUnknownSurfaceOrGroundIsRefused) {
    for (auto [material, expected] : {
             // The first entry spells out std::pair because the list's element type is deduced
             // from it; the bare braces that follow have no type of their own and are converted to
             // it.
             std::pair{R"({"surface": "lava"})", R"(surface: expected "solid", "water" or "foam", got "lava")"},
             {R"({"ground": "lava"})", R"(ground: expected one of "none", "asphalt", "concrete", "grass", "sand", "dirt", "rock", "snow", got "lava")"},
             {R"({"ground": 3})", "got 3"}}) {
        auto err = load(std::string(R"({"name": "Test", "assets": {"materials": {"Pool": )") + material + R"(}}, "objects": []})");
        ASSERT_TRUE(err) << material;
        EXPECT_NE(err->message().find(expected), std::string::npos) << err->message();
    }
}

TEST_F(SceneLoaderTest, ButtonBindingsResolveToComponentsOfTheFile) {
    // The target "gm" stands after the button in the file, so the binding can be resolved only
    // once the later object exists.
    auto err = load(R"({"name": "Test", "objects": [
        {"id": "pause", "name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "fields": {"on_click": [{"target": "gm", "component": "ContentProbe", "operation": "Bump", "arg": 3}]}}]},
        {"id": "gm", "name": "GameManager", "components": [{"type": "ContentProbe"}]}]})");
    ASSERT_FALSE(err) << err->message();
    ASSERT_TRUE(at("Pause").get_component<engine::Button>()->click());
    // count starts at 0 and Bump adds its argument, so 3 means that one click ran it once with the
    // number from the file.
    EXPECT_EQ(at("GameManager").get_component<ContentProbe>()->count, 3);
}

}  // namespace
