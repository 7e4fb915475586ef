// The log file, the settings file with its user copy, and the seeded random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    FilesTest() { engine::log::clear(); }
    ~FilesTest() override { engine::log::set_file(""); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static bool logged_starting(const std::string& start) {
        for (const auto& l : engine::log::lines())
            if (l.text.starts_with(start)) return true;
        return false;
    }
    testsupport::TempDir tmp{"sirenhound-files"};
    const fs::path& dir = tmp.path();
};

TEST_F(FilesTest, LogLinesReachTheFileVerbatimWithTheirLevel) {
    const std::string file = (dir / "sirenhound.log").string();
    ASSERT_TRUE(engine::log::set_file(file));
    EXPECT_EQ(engine::log::file_path(), file);
    engine::log::debug("Level Complete!!");
    engine::log::warning("  spaced  out ");
    engine::log::error("100% \"done\" {}");
    engine::log::set_file("");
    engine::log::debug("not in the file");
    EXPECT_EQ(read(file), "[debug] Level Complete!!\n[warning]   spaced  out \n[error] 100% \"done\" {}\n");
    EXPECT_TRUE(engine::log::contains("  spaced  out "));

    auto fresh = engine::log::take_new_lines();
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_EQ(fresh[2].level, engine::log::Level::Error);
    EXPECT_TRUE(engine::log::take_new_lines().empty());

    EXPECT_FALSE(engine::log::set_file((dir / "missing" / "x.log").string()));
    EXPECT_EQ(engine::log::file_path(), "");
}

TEST_F(FilesTest, TheUserCopyOverridesKeyByKey) {
    const std::string base = write("settings.json", R"({"window": {"width": 1280, "height": 720},
        "links": {"store_page": "https://example.com/store"}})");
    const std::string user = write("user.json", R"({"window": {"width": 800}})");
    ASSERT_TRUE(engine::settings::load(base, user));
    EXPECT_EQ(engine::settings::get_number("window.width"), 800);
    EXPECT_EQ(engine::settings::get_number("window.height"), 720);
    EXPECT_EQ(engine::settings::get_string("links.store_page"), "https://example.com/store");
    EXPECT_EQ(engine::settings::get_string("links.nothing", "fallback"), "fallback");
    EXPECT_EQ(engine::settings::get_number("links.store_page", -1), -1);  // wrong kind: fallback
    EXPECT_TRUE(engine::log::lines().empty());  // a missing user copy would be fine too
    ASSERT_TRUE(engine::settings::load(base, (dir / "none.json").string()));
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(FilesTest, BadSettingsFilesAreReportedAndSkipped) {
    const std::string base = write("settings.json", R"({"window": {"width": 1280}})");
    const std::string broken = write("broken.json", R"({"window": {"width": )");
    EXPECT_TRUE(engine::settings::load(base, broken));
    EXPECT_EQ(engine::settings::get_number("window.width"), 1280);
    EXPECT_TRUE(logged_starting("Settings file " + broken + " is not valid JSON: "));
    const std::string list = write("list.json", "[1, 2]");
    EXPECT_TRUE(engine::settings::load(base, list));
    EXPECT_TRUE(engine::log::contains("Settings file " + list + " is not a JSON object; it is ignored"));

    EXPECT_FALSE(engine::settings::load(broken));
    EXPECT_EQ(engine::settings::find("window"), nullptr);
    EXPECT_FALSE(engine::settings::load((dir / "gone.json").string()));
    EXPECT_TRUE(engine::log::contains("Settings file " + (dir / "gone.json").string() + " cannot be read"));
}

TEST_F(FilesTest, ADeeplyNestedUserCopyIsRefusedWithoutTouchingTheBase) {
    const std::string base = write("settings.json", R"({"window": {"width": 1280}})");
    const int depth = 70000;
    const std::string user = write("deep.json", std::string(depth, '[') + std::string(depth, ']'));
    const std::string deep_object = write("deep_object.json", [&] {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"window\":";
        return text + "1" + std::string(depth, '}');
    }());
    for (const std::string& file : {user, deep_object}) {
        engine::log::clear();
        EXPECT_TRUE(engine::settings::load(base, file));
        EXPECT_EQ(engine::settings::get_number("window.width"), 1280);
        EXPECT_TRUE(engine::log::contains("Settings file " + file + " is nested deeper than 64 levels; it is ignored"));
    }
}

TEST_F(FilesTest, TheShippedSettingsHoldTheLinksAndWindow) {
    ASSERT_TRUE(engine::settings::load(SIRENHOUND_ASSETS_DIR "/settings.json"));
    EXPECT_GT(engine::settings::get_number("window.width"), 0);
    EXPECT_GT(engine::settings::get_number("window.height"), 0);
    for (const char* key : {"links.store_page", "links.developer_page", "links.privacy_policy"})
        EXPECT_TRUE(engine::settings::get_string(key).starts_with("https://")) << key;
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(engine::random::range(0, 5));
        return v;
    };
    engine::random::seed(42);
    const auto first = draw();
    engine::random::seed(42);
    EXPECT_EQ(draw(), first);
    for (int x : first) EXPECT_TRUE(x >= 0 && x < 5);
    EXPECT_EQ(engine::random::range(3, 3), 3);  // empty range
}

}  // namespace
