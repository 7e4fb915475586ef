// Addresses outside the game, quit, reachability and the sleep timeout.
#include "engine/platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace sys = engine::system;

// Collects the addresses that open_url() lets through, in call order, instead of handing them to
// the desktop. A test can then check both the returned answer and what was really passed on.
class SystemTest : public testing::Test {
protected:
    SystemTest() {
        sys::set_url_sink([this](const std::string& url) { opened.push_back(url); });
    }
    std::vector<std::string> opened;
};

TEST_F(SystemTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/sirenhound/store", true},
        {"HTTP://example.com/", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::open_url(c.url), c.opened) << c.url;
    // Checked apart from the return values: a refusal that answered false but still reached the
    // sink would show up here.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/sirenhound/store", "HTTP://example.com/"}));
    EXPECT_TRUE(engine::log::contains("Refused to open 'file:///etc/passwd': only http:// and https:// addresses and "
                                      "pages that ship with the game are opened"));
}

TEST_F(SystemTest, PagesOpenFromThePageFoldersOnly) {
    testsupport::TempDir tmp{"sirenhound-pages"};
    const std::filesystem::path assets = tmp.path() / "assets", built = tmp.path() / "built";
    std::filesystem::create_directories(assets / "pages");
    std::filesystem::create_directories(built / "pages");
    std::ofstream(assets / "pages" / "privacy.html") << "p";
    std::ofstream(assets / "pages" / "a b%.html") << "q";
    std::ofstream(built / "pages" / "about.html") << "a";
    // Lies outside both page folders but really exists, so the cases that aim at it are refused
    // for where it is, not because it is missing. From assets, "pages/../../secret.html" leads
    // exactly here.
    std::ofstream(tmp.path() / "secret.html") << "s";
    // The link's own path is inside the page folder; only following it shows that the file is
    // elsewhere.
    std::filesystem::create_symlink(tmp.path() / "secret.html", assets / "pages" / "out.html");
    sys::set_page_folders({assets.string(), built.string()});
    struct Case {
        const char* page;
        std::string opens;  // "" : refused
    };
    // The temporary folder may itself be reached through a link. The expected addresses use the
    // resolved path, as the opened ones do.
    const std::string root = std::filesystem::canonical(tmp.path()).string();
    // Names are escaped for the address: in "a b%.html" the space becomes %20 and the percent sign
    // %25. The about page exists only under built, so both folders have to be searched.
    for (const Case& c : std::vector<Case>{{"pages/privacy.html", "file://" + root + "/assets/pages/privacy.html"},
                                           {"pages/about.html", "file://" + root + "/built/pages/about.html"},
                                           {"pages/a b%.html", "file://" + root + "/assets/pages/a%20b%25.html"},
                                           {"pages/missing.html", ""},
                                           {"pages/../../secret.html", ""},
                                           {"pages/out.html", ""},  // a link leading out of the folder
                                           {"pages", ""},           // a folder
                                           {"/etc/passwd", ""}}) {
        // Keeps each case to its own result: one address if the page opens, none if it is refused.
        opened.clear();
        EXPECT_EQ(sys::open_url(c.page), !c.opens.empty()) << c.page;
        EXPECT_EQ(opened, c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens}) << c.page;
    }
    EXPECT_TRUE(engine::log::contains("The page 'pages/missing.html' is not among the game's files"));
}

TEST_F(SystemTest, QuitAsksTheRunningEngineToStop) {
    sys::quit();  // no engine: nothing to do, nothing breaks
    engine::Engine eng;
    // The quit() made before this engine existed must not carry over to it.
    EXPECT_FALSE(eng.quit_requested());
    sys::quit();
    EXPECT_TRUE(eng.quit_requested());
}

TEST_F(SystemTest, ReachabilityLooksForADefaultRouteOverAnInterfaceThatIsUp) {
    // The layout of Linux's /proc/net/route. The column titles alone must not count as a route.
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // A route to one network only: its destination is not zero, so it is no default route.
    const std::string local_only = header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::string with_default = local_only + "wlan0\t00000000\t010200C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
    // Differs from the default route above in its flags: 0002 lacks the lowest bit, which marks a
    // route as up, while 0003 has it.
    const std::string default_down = header + "wlan0\t00000000\t010200C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n";
    // The IPv6 table has no title line and names the interface last. A destination of zeros with
    // prefix length 00 is its default route.
    const std::string v6_default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n";
    // The interface state is supplied by the caller, so the result does not depend on the network
    // of the machine running the tests.
    auto wlan_up = [](const std::string& iface) { return iface == "wlan0"; };
    auto none_up = [](const std::string&) { return false; };

    EXPECT_FALSE(sys::has_default_route("", wlan_up));
    EXPECT_FALSE(sys::has_default_route(header, wlan_up));
    EXPECT_FALSE(sys::has_default_route(local_only, wlan_up));
    EXPECT_TRUE(sys::has_default_route(with_default, wlan_up));
    EXPECT_FALSE(sys::has_default_route(with_default, none_up));  // interface down
    EXPECT_FALSE(sys::has_default_route(default_down, wlan_up));  // route not up
    EXPECT_TRUE(sys::has_default_route(v6_default, wlan_up));
}

TEST_F(SystemTest, ReachabilityCanBeFixedAndReleased) {
    // Taken before any override, to compare with after the release. Both values are forced in
    // between, so one of them must differ from the real state.
    const bool real = sys::internet_reachable();
    sys::set_reachability_override(false);
    EXPECT_FALSE(sys::internet_reachable());
    sys::set_reachability_override(true);
    EXPECT_TRUE(sys::internet_reachable());
    sys::set_reachability_override(std::nullopt);
    EXPECT_EQ(sys::internet_reachable(), real);
}

TEST_F(SystemTest, SleepTimeoutKeepsItsValue) {
    EXPECT_EQ(sys::sleep_timeout(), sys::kSystemSleepSetting);
    sys::set_sleep_timeout(sys::kNeverSleep);
    EXPECT_EQ(sys::sleep_timeout(), sys::kNeverSleep);
    // A refused value leaves the last accepted one, kNeverSleep, in place; falling back to the
    // initial setting would fail the next check. The refusal must also leave a line in the log.
    sys::set_sleep_timeout(-7);
    EXPECT_EQ(sys::sleep_timeout(), sys::kNeverSleep);
    EXPECT_FALSE(engine::log::lines().empty());
}

}  // namespace
