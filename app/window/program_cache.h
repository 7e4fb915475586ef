#pragma once
// Linked programs kept on disk as the GL driver's own binaries, so that later runs skip the
// GLSL compiler: on software GL its working set is most of what a window's shaders cost (7 MB
// for two small programs). A file the driver no longer takes, or a damaged one, is built again
// and replaced.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app::gl {

// A linked program as the driver gives it back.
struct ProgramBinary {
    std::uint32_t format = 0;
    std::vector<char> bytes;
};

class ProgramCache {
public:
    explicit ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Named after the driver and both sources: a new driver or a changed shader never meets an
    // old file.
    std::filesystem::path file_for(const std::string& driver, const std::string& vertex,
                                   const std::string& fragment) const;
    // Nothing when the file is missing, damaged or cut short.
    static std::optional<ProgramBinary> read(const std::filesystem::path& file);
    // Whole or not at all: written aside, then renamed over the old file.
    static bool write(const std::filesystem::path& file, const ProgramBinary& binary);

private:
    std::filesystem::path folder_;
};

// Where build_program keeps the programs it links from now on; an empty path keeps none.
void keep_programs_in(const std::filesystem::path& folder);

}  // namespace app::gl
