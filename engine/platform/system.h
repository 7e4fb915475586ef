#pragma once
// What the game asks of the machine it runs on: open an address outside the game, quit,
// internet reachability and the screen sleep timeout.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::system {

// Opens an http:// or https:// address, or a page that ships with the game (a relative path
// such as "pages/privacy.html", found in one of the page folders), in the desktop's browser
// (xdg-open, started directly, never through a shell). Anything else is refused with a log
// line. Returns whether it was handed on. Addresses come from the settings file, never from code.
bool open_url(std::string_view url);
bool is_web_address(std::string_view url);
// Where page paths are looked up, in order (the assets folder first).
void set_page_folders(std::vector<std::string> folders);
// Receives accepted addresses instead of the browser (tests, headless runs); empty: the browser.
using UrlSink = std::function<void(const std::string& url)>;
void set_url_sink(UrlSink sink);

// Asks the running engine to stop after the current frame: the engine hands in how, while it
// runs (the platform floor sits below it); without one, quit() does nothing.
void quit();
void set_quit_handler(std::function<void()> handler);

// Whether the machine has a way out to a network: a default route over an interface that is up.
bool internet_reachable();
// Fixes the answer (tests, the automation console); nullopt goes back to the real check.
void set_reachability_override(std::optional<bool> reachable);
// The check itself, on the text of /proc/net/route (or /proc/net/ipv6_route) and a test for
// whether an interface is up.
bool has_default_route(std::string_view route_table, const std::function<bool(const std::string&)>& interface_up);

// Screen sleep timeout in seconds, or one of these. The window applies it.
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSleepSetting = -2;
int sleep_timeout();
void set_sleep_timeout(int seconds);

// Back to a fresh start: the browser, no page folders, the real reachability check, the
// system's sleep setting.
void reset();

}  // namespace engine::system
