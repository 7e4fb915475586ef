/*
 * Works out the three strings that tie a record to its run: one for the executable, one for the
 * settings in force and one for the asset files. The executable's comes from a note in its own
 * loaded program headers, or from compiler details when none is found, and is worked out once per
 * process. The two digests put their input into a sorted order before it reaches the fingerprint,
 * so equal content gives equal text whatever order the declarations or directory entries arrive
 * in.
 */
#include "app/record/run_identity.h"

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/record/fingerprint.h"
#include "engine/platform/json_input.h"
#include "engine/platform/settings.h"
#include "engine/platform/target.h"

namespace app::record {

namespace {
constexpr const char* kSettingsFile = "settings.json";

// The NT_GNU_BUILD_ID note of the program itself (the first object dl_iterate_phdr lists).
[[maybe_unused]] int find_build_id(dl_phdr_info* info, size_t, void* out) {
    auto& id = *static_cast<std::string*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        // Header addresses are relative to where the object was loaded, so the load base is added
        // first.
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = at + ph.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            // Copied out rather than read in place, so the note's alignment in the segment does
            // not matter.
            std::memcpy(&note, at, sizeof note);
            const unsigned char* name = at + sizeof note;
            // Name and descriptor are each padded to 4 bytes: a size of 5 takes up 8, a size of 4
            // stays 4.
            const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
            // The name size of 4 counts the terminating NUL, which the comparison covers too. The
            // last test keeps the hex loop inside the segment.
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note.n_descsz <= end) {
                char hex[3];
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                    std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                    id += hex;
                }
                return 1;
            }
            at = desc + ((note.n_descsz + 3) & ~3u);
        }
    }
    return 1;  // only the program's own notes count
}
}  // namespace

const std::string& build_identity() {
    static const std::string id = [] {
        std::string found;
        if constexpr (!engine::platform::kBrowser) dl_iterate_phdr(find_build_id, &found);
        return found.empty() ? std::string("compiler ") + __VERSION__ + " " + __DATE__ + " " + __TIME__ : "build-id " + found;
    }();
    return id;
}

std::string settings_digest() {
    using engine::settings::Kind;
    nlohmann::json seen = nlohmann::json::object();
    for (const engine::settings::Declared* d : engine::settings::declarations()) {
        // A setting with no stored value adds no key, so unset and explicitly set to the default
        // give different digests.
        auto put = [&](const auto& value) {
            if (value) seen[d->path] = *value;
        };
        switch (d->kind) {
            case Kind::Boolean: put(engine::settings::stored<bool>(d->path)); break;
            case Kind::Integer: put(engine::settings::stored<int>(d->path)); break;
            case Kind::Number: put(engine::settings::stored<double>(d->path)); break;
            case Kind::Text: put(engine::settings::stored<std::string>(d->path)); break;
            case Kind::TextList: put(engine::settings::stored<engine::settings::TextList>(d->path)); break;
        }
    }
    // Text that is not valid UTF-8 has its bad bytes replaced; the default handler would make dump
    // throw.
    return fingerprint(seen.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string scenes_digest(const std::string& assets_dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assets_dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) {
            std::string relative = fs::relative(it->path(), assets_dir, ec).generic_string();
            // The path is relative to the folder, so only the top-level file is left out: a
            // sub/settings.json would still count.
            if (relative != kSettingsFile) files.push_back(std::move(relative));
        }
    std::sort(files.begin(), files.end());
    Fingerprint all;
    for (const std::string& file : files) {
        const auto content = engine::read_text_file((fs::path(assets_dir) / file).string());
        // A path cannot contain a NUL, so the NUL marks where the path ends and the content's
        // fingerprint starts.
        all.add(file).add(std::string(1, '\0')).add(fingerprint(content.value_or(""))).add("\n");
    }
    return all.hex();
}

}  // namespace app::record
