// The log file, the settings file with its user copy, and the seeded random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/screen_settings.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The engine declares only the window's settings; the layers above declare their own. These stand
// in for theirs, one of each kind, at the paths those layers use.
namespace declared {
using engine::settings::Setting;
using engine::settings::TextList;
// Declared at namespace scope, so the settings exist before a test calls load(). The dotted path
// names nested JSON groups: "links.store_page" is the key store_page inside the object links.
// Calling the object, as in declared::store_page(), gives the current value.
const Setting<std::string> store_page{"links.store_page", "", "a page"};
const Setting<std::string> developer_page{"links.developer_page", "", "another page"};
const Setting<std::string> network_a_app_id{"ads.network_a.app_id", "", "an id"};
// The default 1.0 differs from the 0 that a test below loads, so reading back 0.0 proves the
// file's value was taken.
const Setting<double> network_a_fill{"ads.simulation.network_a.fill", 1.0, "a chance"};
const Setting<std::string> network_b_outcome{"ads.simulation.network_b.outcome", "finished", "an outcome"};
const Setting<bool> network_b_supported{"ads.simulation.network_b.supported", true, "a flag"};
const Setting<TextList> network_b_placements{"ads.simulation.network_b.placements", {}, "a list"};
const Setting<TextList> background_events{"ads.simulation.background_events", {}, "another list"};
const Setting<double> reward_amount{"ads.simulation.reward.amount", 1.0, "a number"};
const Setting<int> ad_seed{"ads.simulation.seed", 1, "a whole number"};
}  // namespace declared

// Gives each test a temporary folder of its own to write files into. The log and the settings are
// not part of the fixture: they are reached through free functions, so a test that loads twice
// clears or replaces what the first load left.
class FilesTest : public testing::Test {
protected:
    // The unnamed stream is closed at the end of its statement, so the file is complete before its
    // path is returned. Writing the same name again replaces the content and gives the same path,
    // which the refusal cases rely on.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }
    // A file that cannot be opened reads as empty text, so the caller's comparison fails rather
    // than this helper.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // For messages whose end is not fixed, such as the parser's own explanation after "is not
    // valid JSON: ".
    static bool logged_starting(const std::string& start) {
        for (const auto& l : engine::log::lines())
            if (l.text.starts_with(start)) return true;
        return false;
    }
    // Must stay above dir: members are initialised in declaration order, and dir is bound to what
    // tmp.path() returns.
    testsupport::TempDir tmp{"sirenhound-files"};
    const fs::path& dir = tmp.path();
};

TEST_F(FilesTest, LogLinesReachTheFileVerbatimWithTheirTimeAndLevel) {
    const std::string file = (dir / "sirenhound.log").string();
    ASSERT_TRUE(engine::log::set_file(file));
    EXPECT_EQ(engine::log::file_path(), file);
    engine::log::debug("Level Complete!!");  // the design's chatter: in memory only, unless verbose
    engine::log::info("Renderer ready");
    engine::log::warning("  spaced  out ");
    engine::log::error("100% \"done\" {}");
    // Verbose is on for this one debug line, so "Ad" reaches the file while "Level Complete!!"
    // above does not. It is switched off again because the switch belongs to the log, not to this
    // test.
    engine::log::set_verbose(true);
    engine::log::debug("Ad");
    engine::log::set_verbose(false);
    engine::log::set_file("");
    engine::log::info("not in the file");
    // Exactly one space separates the level from the text, and the rest is captured whole. The
    // warning therefore keeps its own two leading spaces and its trailing one: "[warning]   spaced
    // out " yields "  spaced  out ".
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(\w+)\] (.*))");
    std::vector<std::string> got;
    std::istringstream in(read(file));
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        // m points into l, so the parts are copied out with str() before the next getline
        // overwrites it.
        got.push_back(m[1].str() + "|" + m[2].str());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"info|Renderer ready", "warning|  spaced  out ", "error|100% \"done\" {}",
                                              "debug|Ad"}));
    EXPECT_TRUE(engine::log::contains("Level Complete!!"));  // the console's log sees every line

    auto fresh = engine::log::take_new_lines();
    // Six lines were logged, counting the debug line kept from the file and the one after the file
    // was closed. In order they are debug, info, warning, error, debug, info, which puts the error
    // at index 3. Taking them empties the queue, so the second call returns nothing.
    ASSERT_EQ(fresh.size(), 6u);
    EXPECT_EQ(fresh[3].level, engine::log::Level::Error);
    EXPECT_TRUE(engine::log::take_new_lines().empty());

    // A path that runs through an ordinary file cannot be created by any user, root included, so
    // this failure does not depend on the rights the tests run with.
    const std::string not_a_folder = write("plain.txt", "");
    EXPECT_FALSE(engine::log::set_file(not_a_folder + "/x.log"));
    EXPECT_EQ(engine::log::file_path(), "");
}

TEST_F(FilesTest, TheRunsHeaderComesFirstAndRunsFollowEachOther) {
    const std::string file = (dir / "sirenhound.log").string();
    // The second argument is a fallback header, used if the file is closed before write_header()
    // is called. This run does call it, so the fallback must not appear for it.
    ASSERT_TRUE(engine::log::set_file(file, "header of a run that stopped early"));
    // Logged before the header is known, yet expected after it in the file.
    engine::log::info("settings read");
    engine::log::write_header("header one");
    engine::log::info("first frame");
    engine::log::set_file("");
    // Opening the same file again appends: the first run's three lines must still stand before
    // this run's two.
    ASSERT_TRUE(engine::log::set_file(file, "header of a run that stopped early"));
    engine::log::warning("no window");
    engine::log::set_file("");  // closed before its header: the one it was opened with
    std::vector<std::string> texts;
    std::istringstream in(read(file));
    // Drops the time and level by cutting after the first "] ". The header lines go through the
    // same cut, so they must carry that prefix too.
    for (std::string l; std::getline(in, l);) texts.push_back(l.substr(l.find("] ") + 2));
    EXPECT_EQ(texts, (std::vector<std::string>{"header one", "settings read", "first frame",
                                                "header of a run that stopped early", "no window"}));
}

TEST_F(FilesTest, TheUserCopyOverridesKeyByKey) {
    const std::string base = write("settings.json", R"({"window": {"width": 1000, "height": 700},
        "links": {"store_page": "https://example.com/store"}})");
    // Names the width alone, so 800 comes from here and the height of 700 has to come through from
    // the base file.
    const std::string user = write("user.json", R"({"window": {"width": 800}})");
    ASSERT_TRUE(engine::settings::load(base, user));
    EXPECT_EQ(engine::settings::window_width(), 800);
    EXPECT_EQ(engine::settings::window_height(), 700);
    EXPECT_EQ(declared::store_page(), "https://example.com/store");
    EXPECT_TRUE(engine::log::lines().empty());  // a missing user copy would be fine too
    // Only the base file is required: a user copy that does not exist neither fails the load nor
    // logs a line.
    ASSERT_TRUE(engine::settings::load(base, (dir / "none.json").string()));
    EXPECT_TRUE(engine::log::lines().empty());
}

TEST_F(FilesTest, UnknownAndMistypedKeysAreReportedWithTheirPathAndTheRestIsRead) {
    const std::string base = write("settings.json", R"({"window": {"width": 1000, "height": 700},
        "links": {"store_page": "https://example.com/store"}})");
    // One mistake of each sort beside one good key: a misspelt name, wrong types, a number where a
    // group belongs, a dotted path written as a single key, and an unknown group. "window.width"
    // is not split at its dot, so 640 never becomes the width.
    const std::string user = write("user.json", R"({"window": {"widht": 800, "height": "tall"},
        "links": {"store_page": "https://example.com/mine", "developer_page": 7},
        "ads": 3, "window.width": 640, "extra": {"width": 1}})");
    ASSERT_TRUE(engine::settings::load(base, user));
    EXPECT_EQ(engine::settings::window_width(), 1000);   // the misspelt key changes nothing
    EXPECT_EQ(engine::settings::window_height(), 700);   // the base file's value stays
    EXPECT_EQ(declared::store_page(), "https://example.com/mine");
    EXPECT_EQ(declared::developer_page(), "");  // the declared default
    EXPECT_EQ(declared::network_a_app_id(), "");
    for (const std::string line : {"window.widht is not a known setting",
                                   "window.height must be a whole number (found string)",
                                   "links.developer_page must be a text (found number)",
                                   "ads must be a group of settings (found number)",
                                   "window.width is not a known setting", "extra is not a known setting"})
        EXPECT_TRUE(engine::log::contains("Settings file " + user + ": " + line + "; it is ignored")) << line;
    // One line per mistake. The unknown group extra is reported once at its top, without a second
    // line for the width inside it.
    EXPECT_EQ(engine::log::lines().size(), 6u);

    // Each kind refuses what is not of it; the value below stays.
    const struct {
        const char* json;
        // The JSON type named in the message. 800.5 has a fraction and 3000000000 is beyond a
        // 32-bit int, but both are reported as "number", since the message names the type and not
        // the reason.
        const char* found;
    } refused[] = {{R"({"window": {"width": 800.5}})", "number"},
                   {R"({"window": {"width": 3000000000}})", "number"},
                   {R"({"window": {"width": true}})", "boolean"},
                   {R"({"window": {"width": null}})", "null"},
                   {R"({"window": {"width": [800]}})", "array"},
                   {R"({"window": {"width": {"px": 800}}})", "object"}};
    for (const auto& c : refused) {
        // Without this, the "(found number)" line of the first case would also satisfy the second.
        engine::log::clear();
        // Rewrites the file that user names, so the expected message can still be built from user.
        ASSERT_TRUE(engine::settings::load(base, write("user.json", c.json)));
        EXPECT_EQ(engine::settings::window_width(), 1000) << c.json;
        EXPECT_TRUE(engine::log::contains("Settings file " + user + ": window.width must be a whole number (found " +
                                          c.found + "); it is ignored"))
            << c.json;
    }
    engine::log::clear();
    // One wrong element refuses the whole list: "video" is not kept on its own, and the message
    // names the array rather than the 3 inside it.
    ASSERT_TRUE(engine::settings::load(
        base, write("user.json", R"({"ads": {"simulation": {"network_b": {"placements": ["video", 3]},
            "background_events": "rewarded", "reward": {"amount": 2}, "network_a": {"fill": 0}}}})")));
    EXPECT_EQ(declared::network_b_placements(), engine::settings::TextList{});
    EXPECT_EQ(declared::reward_amount(), 2.0);  // a whole number is a number too
    EXPECT_EQ(declared::network_a_fill(), 0.0);
    EXPECT_TRUE(engine::log::contains("Settings file " + user +
                                      ": ads.simulation.network_b.placements must be a list of texts (found array); "
                                      "it is ignored"));
    EXPECT_TRUE(engine::log::contains("Settings file " + user +
                                      ": ads.simulation.background_events must be a list of texts (found string); "
                                      "it is ignored"));
}

TEST_F(FilesTest, AMissingOrRefusedKeyGivesItsDeclaredDefault) {
    // The base is the lowest file, so a refused value here falls to the declared default. In the
    // test above, the same "tall" in the user copy fell back to the base's 700.
    ASSERT_TRUE(engine::settings::load(write("settings.json", R"({"window": {"height": "tall"}})")));
    EXPECT_EQ(engine::settings::window_width(), engine::Screen::kDefaultWidth);
    EXPECT_EQ(engine::settings::window_height(), engine::Screen::kDefaultHeight);
    EXPECT_EQ(declared::store_page(), "");
    EXPECT_EQ(declared::ad_seed(), 1);
    EXPECT_TRUE(declared::network_b_supported());
    EXPECT_EQ(declared::network_b_outcome(), "finished");
    EXPECT_TRUE(declared::background_events().empty());
}

TEST_F(FilesTest, BadSettingsFilesAreReportedAndSkipped) {
    const std::string base = write("settings.json", R"({"window": {"width": 1000}})");
    const std::string broken = write("broken.json", R"({"window": {"width": )");
    // The result follows the base file alone: with a good base, an unusable user copy is logged
    // and load() still returns true.
    EXPECT_TRUE(engine::settings::load(base, broken));
    EXPECT_EQ(engine::settings::window_width(), 1000);
    EXPECT_TRUE(logged_starting("Settings file " + broken + " is not valid JSON: "));
    const std::string list = write("list.json", "[1, 2]");
    EXPECT_TRUE(engine::settings::load(base, list));
    EXPECT_TRUE(engine::log::contains("Settings file " + list + " is not a JSON object; it is ignored"));

    // The same broken text as the base fails the load. The width must also return to its default,
    // not stay at the 1000 of the load before.
    EXPECT_FALSE(engine::settings::load(broken));
    EXPECT_EQ(engine::settings::window_width(), engine::Screen::kDefaultWidth);
    EXPECT_FALSE(engine::settings::load((dir / "gone.json").string()));
    EXPECT_TRUE(engine::log::contains("Settings file " + (dir / "gone.json").string() + " cannot be read"));
}

TEST_F(FilesTest, ADeeplyNestedUserCopyIsRefusedWithoutTouchingTheBase) {
    const std::string base = write("settings.json", R"({"window": {"width": 1000}})");
    // Far past the limit of 64 levels, and deep enough that a reader recursing once per level
    // could run out of stack.
    const int depth = 70000;
    const std::string user = write("deep.json", std::string(depth, '[') + std::string(depth, ']'));
    // The same depth built from objects under a known key. With a depth of 2 it would be
    // {"window":{"window":1}}. Both texts are well-formed JSON, so depth is the only ground for
    // refusing them.
    const std::string deep_object = write("deep_object.json", [&] {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"window\":";
        return text + "1" + std::string(depth, '}');
    }());
    for (const std::string& file : {user, deep_object}) {
        engine::log::clear();
        EXPECT_TRUE(engine::settings::load(base, file));
        EXPECT_EQ(engine::settings::window_width(), 1000);
        EXPECT_TRUE(engine::log::contains("Settings file " + file + " is nested deeper than 64 levels; it is ignored"));
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(engine::random::range(0, 5));
        return v;
    };
    engine::random::seed(42);
    const auto first = draw();
    // The first draw advanced the generator, so it has to be seeded again before the sequence can
    // repeat.
    engine::random::seed(42);
    EXPECT_EQ(draw(), first);
    // The upper bound is excluded: range(0, 5) gives 0 to 4. For range(3, 3) no value qualifies,
    // and the lower bound comes back.
    for (int x : first) EXPECT_TRUE(x >= 0 && x < 5);
    EXPECT_EQ(engine::random::range(3, 3), 3);  // empty range
}

}  // namespace
