/*
 * Writes the manual page as troff source from the same CLI::App that parses the command line, so
 * options and their descriptions are not kept twice. manual_page appends the sections in order to
 * one string; section and item emit the macros, and roff escapes plain text before it goes in.
 */
#include "app/manual_page.h"

#include <CLI/CLI.hpp>

#include "app/exit_codes.h"
#include "app/version.h"

namespace app {

namespace {
// Text as troff reads it: backslashes and minus signs escaped, no line taken for a request.
std::string roff(std::string_view text) {
    std::string out;
    // One pass over the input, so the backslashes added here are not escaped again: "--log"
    // becomes "\-\-log".
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // troff takes a line starting with a dot or an apostrophe as a request. The zero-width \& in
    // front prevents that: ".config" becomes "\&.config".
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

void section(std::string& page, std::string_view title) { page += ".SH " + std::string(title) + "\n"; }

// Only `text` is escaped. `term` goes in as it is because it carries font changes such as \fB, so
// callers escape its plain parts themselves.
void item(std::string& page, std::string_view term, std::string_view text) {
    page += ".TP\n" + std::string(term) + "\n" + roff(text) + "\n";
}
}  // namespace

std::string manual_page(const CLI::App& cli) {
    std::string page = ".TH SIRENHOUND 6 \"\" \"sirenhound " + std::string(version()) + "\" \"Games\"\n";
    section(page, "NAME");
    page += "sirenhound \\- drive the police truck and walk the police dog through ten levels\n";
    section(page, "SYNOPSIS");
    page += ".B sirenhound\n[\\fIOPTIONS\\fR]\n";
    section(page, "DESCRIPTION");
    page += roff("A single-player 3D driving game: walk the police dog, drive the police truck against the clock "
                 "through checkpoints, camera shows, drift zones and collapsing walls to the goal, earn coins, buy "
                 "trucks and dogs. Without a display it can run headless, and an automation console reads JSON "
                 "requests on standard input.") + "\n";
    section(page, "OPTIONS");
    for (const CLI::Option* option : cli.get_options()) {
        if (option->get_group().empty()) continue;  // hidden: the build's own
        // The name is escaped before the font codes are put around it; the other way round would
        // print the codes as text.
        std::string term = "\\fB" + roff(option->get_name(false, true)) + "\\fR";
        // The value's kind alone ("INT"), without the range CLI11 appends to it.
        const std::string kind = option->get_type_name();
        // Flags take no value and get no kind. For --frames the term becomes "\fB\-\-frames\fR
        // \fIINT\fR". Without a colon, find gives npos and substr keeps the whole name.
        if (option->get_type_size() != 0) term += " \\fI" + roff(kind.substr(0, kind.find(':'))) + "\\fR";
        item(page, term, option->get_description());
    }
    // These paths and defaults are fixed text, not asked from the code that opens the files, so a
    // changed location must be changed here too.
    section(page, "FILES");
    item(page, "\\fI$XDG_CONFIG_HOME/sirenhound/settings.json\\fR",
         "The player's settings, read over the assets folder's settings.json key by key (default ~/.config).");
    item(page, "\\fI$XDG_DATA_HOME/sirenhound/prefs.db\\fR",
         "Progress, coins and choices, an SQLite file (default ~/.local/share); --prefs names another.");
    item(page, "\\fI$XDG_STATE_HOME/sirenhound/sirenhound.log\\fR",
         "The log of the runs, each starting with a header line (default ~/.local/state); a run with --prefs FILE "
         "writes FILE.log instead, --log names the file outright.");
    item(page, "\\fI$XDG_CACHE_HOME/sirenhound/\\fR",
         "Compiled shader programs, made again when missing (default ~/.cache).");
    item(page, "\\fI../share/sirenhound/\\fR (beside the program's folder)",
         "Scenes, settings and pages the game reads, unless --assets names another folder.");
    section(page, "EXIT STATUS");
    for (const ExitCodeMeaning& e : kExitCodes) item(page, "\\fB" + std::to_string(e.code) + "\\fR", e.meaning);
    section(page, "SEE ALSO");
    // Appended without roff, so any markup or leading dot put here reaches troff directly.
    page += "The README and docs/ of the source, and the pages under share/sirenhound/pages.\n";
    return page;
}

}  // namespace app
