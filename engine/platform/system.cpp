/*
 * Ties the game to the desktop: it opens web addresses and shipped pages, judges from the kernel's
 * route tables whether a network is there, and holds the sleep timeout and the quit handler. All
 * of it shares one State. open_url() checks the text, turns a page name into a file URL, then
 * hands the result to the sink or, without one, to a new process. A run's start and end both call
 * reset(), so the sink, page folders and overrides must be set after the run is made.
 */
#include "engine/platform/system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <sstream>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/run_state.h"
#include "engine/platform/target.h"

extern char** environ;

namespace engine::system {

namespace {
struct State {
    UrlSink url_sink;
    std::optional<bool> reachability;
    int sleep_timeout = kSystemSleepSetting;
    std::vector<pid_t> children;  // browsers started, reaped when they end
    std::function<void()> quit;   // the running engine's; not the run's, so reset() keeps it
    std::vector<std::string> page_folders;
};
State& state() {
    static State s;
    return s;
}

void reap_children() {
    // WNOHANG makes waitpid() return 0 at once for a child still running, which stays listed; one
    // that has ended gives its pid and an error gives -1, and both are dropped.
    std::erase_if(state().children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char want, char got) { return std::tolower(static_cast<unsigned char>(got)) == want; });
}

std::string read_first_line(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The kernel's flags for the interface: up and running.
bool interface_is_up(const std::string& name) {
    // The name becomes one component of a path under /sys/class/net, so separators and the dot
    // names are refused.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
    const std::string flags = read_first_line("/sys/class/net/" + name + "/flags");
    if (flags.empty()) return false;
    // The file holds hexadecimal text, and base 16 accepts its 0x: 0x1043 has the up (0x1) and
    // running (0x40) bits, while 0x1003 is up but not running and fails.
    const unsigned long value = std::strtoul(flags.c_str(), nullptr, 16);
    return (value & IFF_UP) && (value & IFF_RUNNING) && !(value & IFF_LOOPBACK);
}

std::string read_all(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
// A page that ships with the game: a relative path without "..", a scheme or odd characters,
// found as a file inside one of the page folders (symbolic links may not lead out of it).
bool is_page_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find(':') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }))
        return false;
    // Whole components are compared, so "a..b.html" passes and "a/../b.html" does not.
    for (const auto& part : std::filesystem::path(name)) if (part == "..") return false;
    return true;
}

std::optional<std::string> find_page(std::string_view name) {
    namespace fs = std::filesystem;
    for (const std::string& folder : state().page_folders) {
        std::error_code ec;
        const fs::path root = fs::canonical(folder, ec);
        if (ec) continue;
        // canonical() resolves symbolic links and fails when the file does not exist, so the
        // comparison below sees the real location. The first folder that has the page wins.
        const fs::path file = fs::canonical(root / name, ec);
        if (ec || !fs::is_regular_file(file, ec)) continue;
        // Compares component by component: /game/pages2/a.html is not inside /game/pages, though
        // its text begins the same. The file is inside when the whole root was matched.
        const auto [end, rest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        if (end == root.end()) return file.string();
    }
    return std::nullopt;
}

// file:// and the path, every byte outside the plain ones written as %XX.
std::string file_url(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // The byte must be unsigned, or one above 127 would give a negative index into the digits. A
    // space (0x20) becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) url += static_cast<char>(c);
        else url += {'%', hex[c >> 4], hex[c & 15]};
    }
    return url;
}
}  // namespace

bool is_web_address(std::string_view url) {
    std::string_view rest;
    if (starts_with_nocase(url, "https://")) rest = url.substr(8);
    else if (starts_with_nocase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) || c == ' ';
    });
}

bool open_url(std::string_view url) {
    std::string address(url);
    if (!is_web_address(url)) {
        if (!is_page_name(url)) {
            log::error("Refused to open '" + address +
                       "': only http:// and https:// addresses and pages that ship with the game are opened");
            return false;
        }
        const std::optional<std::string> page = find_page(url);
        if (!page) {
            log::error("The page '" + address + "' is not among the game's files");
            return false;
        }
        address = file_url(*page);
    }
    if (state().url_sink) {
        state().url_sink(address);
        return true;
    }
    if constexpr (platform::kBrowser) return false;  // the page always sets its sink
    reap_children();
    // Started directly with its argument list: nothing in the address is read by a shell.
    std::string program = "xdg-open";
    // The list must end in null. posix_spawnp() takes non-const pointers but does not change the
    // strings, and `address` outlives the call.
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. Zero means that the child was created, not
    // that the address was shown.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log::error("Could not open '" + address + "': xdg-open did not start (" + std::to_string(rc) + ")");
        return false;
    }
    // Remembered so that the next open_url() that starts a process can reap it.
    state().children.push_back(pid);
    return true;
}

void set_url_sink(UrlSink sink) { state().url_sink = std::move(sink); }

void set_page_folders(std::vector<std::string> folders) { state().page_folders = std::move(folders); }

void quit() {
    if (state().quit) state().quit();
}

// reset() leaves the handler in place, so one that captures an object must be replaced or emptied
// before that object goes.
void set_quit_handler(std::function<void()> handler) { state().quit = std::move(handler); }

// Both table formats go through one loop, told apart by their fields: an IPv4 line starts with an
// interface name, too short to be mistaken for the 32 zeros of an IPv6 default route. The table
// and the interface test are passed in, so no kernel file is needed to call it.
bool has_default_route(std::string_view table, const std::function<bool(const std::string&)>& interface_up) {
    std::istringstream in{std::string(table)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;) f.push_back(word);
        // IPv4: Iface Destination Gateway Flags ...; the header line has "Iface" first.
        if (f.size() >= 4 && f[0] != "Iface" && f[1] == "00000000") {
            // A line "eth0 00000000 0102A8C0 0003" is a default route with flags 3, so the up bit
            // is set and eth0's own state decides.
            const unsigned long flags = std::strtoul(f[3].c_str(), nullptr, 16);
            if ((flags & 0x1 /* RTF_UP */) && interface_up(f[0])) return true;
        }
        // IPv6: dest dest_len src src_len next_hop metric refcnt use flags iface.
        if (f.size() >= 10 && f[0] == std::string(32, '0') && f[1] == "00" && f[9] != "lo") {
            const unsigned long flags = std::strtoul(f[8].c_str(), nullptr, 16);
            // A reject route returns an error instead of carrying packets: flags 0x201 fail, 0x3
            // pass.
            if ((flags & 0x1) && !(flags & 0x200 /* RTF_REJECT */) && interface_up(f[9])) return true;
        }
    }
    return false;
}

bool internet_reachable() {
    // Tests whether an override is present, not its value, so an override of false is returned as
    // well.
    if (state().reachability) return *state().reachability;
    // Nothing is sent over the network; the tables are read anew at each call. One that cannot be
    // opened reads as empty text and so has no route.
    return has_default_route(read_all("/proc/net/route"), interface_is_up) ||
           has_default_route(read_all("/proc/net/ipv6_route"), interface_is_up);
}

void set_reachability_override(std::optional<bool> reachable) { state().reachability = reachable; }

int sleep_timeout() { return state().sleep_timeout; }

void set_sleep_timeout(int seconds) {
    if (seconds < kSystemSleepSetting) {
        log::error("Screen sleep timeout " + std::to_string(seconds) + " refused; it stays " +
                   std::to_string(state().sleep_timeout));
        return;
    }
    state().sleep_timeout = seconds;
}

// The list of children is kept, so a browser started in one run can still be reaped in the next.
void reset() {
    state().url_sink = {};
    state().page_folders.clear();
    state().reachability.reset();
    state().sleep_timeout = kSystemSleepSetting;
}

namespace {
[[maybe_unused]] const RunState::Piece run_piece{RunState::kModules, reset};
}

}  // namespace engine::system
