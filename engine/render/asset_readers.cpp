// Textures that a scene file declares in its "assets" block, made from a pattern:
//   "textures": {"bricks": {"pattern": "checker", "size": [64, 64], "cell": 8, "colors": [[1,1,1], [0.6,0.2,0.1]]}}
#include <string>

#include "engine/content/scene_assets.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr int kMaxTextureSide = 2048;

// Returns an error text, or "" when all is well, as the other readers here do. A misspelt key such
// as "colour" is reported instead of silently leaving a default in place.
std::string unknown_keys(const nlohmann::json& desc, std::initializer_list<const char*> allowed) {
    if (!desc.is_object()) return json_type_error("an object", desc);
    for (auto& [key, value] : desc.items()) {
        bool ok = false;
        for (const char* a : allowed) ok |= key == a;
        if (!ok) return "unknown key '" + key + "'";
    }
    return {};
}

template <class T>
std::string read_int(const nlohmann::json& desc, const char* key, T& out, int lo, int hi) {
    if (!desc.contains(key)) return {};
    const auto& v = desc[key];
    // The type is tested first, because get() throws on a string. The range is checked as long
    // long, before the cast could cut the value down. 8.0 is refused, since JSON holds it as a
    // float. A missing key leaves `out` at the caller's default.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        return std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    out = static_cast<T>(v.get<long long>());
    return {};
}

std::string read_texture(const std::string& name, const nlohmann::json& desc, std::shared_ptr<Texture>& out) {
    // This comes first because it also turns away anything but an object, which the value() calls
    // below would throw on.
    if (auto e = unknown_keys(desc, {"pattern", "size", "cell", "colors", "seed", "vertical"}); !e.empty()) return e;
    const std::string pattern = desc.value("pattern", std::string("solid"));
    float size[2] = {64, 64};
    if (desc.contains("size"))
        if (auto e = read_floats(desc["size"], size, 2, 2); !e.empty()) return "\"size\": " + e;
    // Fractions are cut off before the check: 64.9 becomes 64, while 0.5 becomes 0 and is refused.
    const int w = static_cast<int>(size[0]), h = static_cast<int>(size[1]);
    if (w < 1 || h < 1 || w > kMaxTextureSide || h > kMaxTextureSide)
        return "\"size\" must be 1 to " + std::to_string(kMaxTextureSide) + " pixels a side";
    int cell = 8;
    unsigned seed = 1;
    if (auto e = read_int(desc, "cell", cell, 1, kMaxTextureSide); !e.empty()) return e;
    if (auto e = read_int(desc, "seed", seed, 0, 1 << 30); !e.empty()) return e;
    // With one colour listed, the second stays black.
    Color colors[2] = {{1, 1, 1, 1}, {0, 0, 0, 1}};
    if (desc.contains("colors")) {
        const auto& list = desc["colors"];
        if (!list.is_array() || list.empty() || list.size() > 2) return "\"colors\" must list one or two colours";
        for (size_t i = 0; i < list.size(); ++i) {
            colors[i].a = 1;
            // The numbers are written through a pointer to r, so Color must keep r, g, b and a
            // next to each other in that order. With three numbers, alpha stays 1.
            if (auto e = read_floats(list[i], &colors[i].r, 3, 4); !e.empty()) return "\"colors\"[" + std::to_string(i) + "]: " + e;
        }
    }
    const bool vertical = desc.value("vertical", true);
    if (pattern == "solid") out = Texture::solid(name, w, h, colors[0]);
    else if (pattern == "checker") out = Texture::checker(name, w, h, cell, colors[0], colors[1]);
    else if (pattern == "stripes") out = Texture::stripes(name, w, h, cell, colors[0], colors[1], vertical);
    else if (pattern == "noise") out = Texture::noise(name, w, h, cell, seed, colors[0], colors[1]);
    else return "unknown pattern '" + pattern + "' (solid, checker, stripes, noise)";
    return {};
}

// Runs during static initialization, so the kind is registered without a call from elsewhere. A
// texture is added only when reading gave no error.
[[maybe_unused]] const bool registered = [] {
    content::register_asset_kind("textures", [](const std::string& name, const nlohmann::json& desc, Assets& into) {
        std::shared_ptr<Texture> t;
        std::string err = read_texture(name, desc, t);
        if (err.empty()) into.add<Texture>(name, t);
        return err;
    });
    return true;
}();
}  // namespace

}  // namespace engine
