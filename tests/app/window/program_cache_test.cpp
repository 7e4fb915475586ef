// Stored program binaries come back byte for byte, and a file that is damaged, cut short or
// not one of ours gives nothing (the program is then built from its sources), never garbage.
#include "app/window/program_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"

namespace {

using app::gl::ProgramBinary;
using app::gl::ProgramCache;

std::vector<char> bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const std::filesystem::path& file, const std::vector<char>& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends and the
    // bytes are on file before the next read.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ProgramCache, ABinaryComesBackAsWritten) {
    testsupport::TempDir dir{"program-cache"};
    const ProgramCache cache(dir.path() / "shaders");
    const auto file = cache.file_for("llvmpipe\n", "vertex", "fragment");
    // The zero byte in the middle would cut the data short if it were handled as a C string, and
    // '\xff' checks that high bytes survive.
    const ProgramBinary binary{0x8740, {'a', '\0', 'b', '\xff', 'c'}};
    ASSERT_TRUE(ProgramCache::write(file, binary)) << "the folder is made on the way";
    const auto back = ProgramCache::read(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, binary.format);
    EXPECT_EQ(back->bytes, binary.bytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    // One byte replaces five, so any tail left over from the longer binary would show up in the
    // next read.
    ASSERT_TRUE(ProgramCache::write(file, {1, {'z'}})) << "a newer binary replaces the old";
    EXPECT_EQ(ProgramCache::read(file)->bytes, std::vector<char>{'z'});
    EXPECT_FALSE(ProgramCache::write(file, {1, {}})) << "nothing to keep";
    EXPECT_FALSE(ProgramCache::read(dir.path() / "missing.bin"));
}

TEST(ProgramCache, ADamagedFileGivesNothing) {
    testsupport::TempDir dir{"program-cache"};
    const auto file = dir.path() / "p.bin";
    ASSERT_TRUE(ProgramCache::write(file, {7, std::vector<char>(300, 'x')}));
    const std::vector<char> good = bytes_of(file);
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    // Each call alters a fresh copy of the good file, so every case carries a single fault.
    auto changed = [&](size_t at, char value) {
        std::vector<char> b = good;
        b[at] = value;
        return b;
    };
    cases.push_back({"empty", {}});
    cases.push_back({"another kind of file", changed(0, 'X')});
    cases.push_back({"another version", changed(4, 9)});
    // The length stays the same and only an 'x' becomes 'y', so size checks alone cannot notice
    // it; the content itself has to be verified.
    cases.push_back({"a byte of the binary flipped", changed(good.size() - 10, 'y')});
    cases.push_back({"cut short", std::vector<char>(good.begin(), good.end() - 1)});
    cases.push_back({"header only", std::vector<char>(good.begin(), good.begin() + 32)});
    cases.push_back({"something after the binary", good});
    // The extra byte goes onto the copy held in the case; `good` stays intact for the final check.
    cases.back().bytes.push_back('!');
    // Byte 23 lies within the 32 header bytes. The read has to return nothing here, so an
    // exception from trying to reserve such a size would fail the test as well.
    cases.push_back({"a size past any program", changed(23, '\x7f')});
    for (const Case& c : cases) {
        put(file, c.bytes);
        EXPECT_FALSE(ProgramCache::read(file)) << c.what;
    }
    // Without this control, a reader that refused every file would pass all the cases above.
    put(file, good);
    EXPECT_TRUE(ProgramCache::read(file)) << "the fixture itself is sound";
}

// A new driver or any change to either source names another file.
TEST(ProgramCache, TheFileFollowsTheDriverAndBothSources) {
    const ProgramCache cache("shaders");
    const auto base = cache.file_for("llvmpipe 15\n", "v", "f");
    // The same inputs must give the same name, or a later run would never find what an earlier one
    // stored.
    EXPECT_EQ(base, cache.file_for("llvmpipe 15\n", "v", "f"));
    EXPECT_EQ(base.parent_path(), std::filesystem::path("shaders"));
    // The last two pairs also join to "vf", like the base's "v" and "f", so a name made from the
    // plainly concatenated sources would collide; where one source ends and the other begins has
    // to count.
    for (const auto& other : {cache.file_for("llvmpipe 16\n", "v", "f"), cache.file_for("llvmpipe 15\n", "v2", "f"),
                              cache.file_for("llvmpipe 15\n", "v", "f2"), cache.file_for("llvmpipe 15\n", "vf", ""),
                              cache.file_for("llvmpipe 15\n", "", "vf")})
        EXPECT_NE(other, base) << other;
}

}  // namespace
