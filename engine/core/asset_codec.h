#pragma once
// Fields that hold a shared asset (material, sprite, clip, mesh, texture) are written as the
// asset's name. A name is looked up in the reader's assets first, then in the shared ones.
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/field_codec.h"

namespace engine {

// Specialised next to each asset type:
//   template <> struct AssetKind<Material> {
//       static constexpr const char* name = "material";
//       static void ensure_builtins(Assets& shared);  // optional: fills the built-in ones
//   };
template <class T>
struct AssetKind;

template <class T>
concept NamedAsset = requires { AssetKind<T>::name; };

namespace detail {
template <class T>
void ensure_builtins(Assets& shared) {
    if constexpr (requires { AssetKind<T>::ensure_builtins(shared); }) AssetKind<T>::ensure_builtins(shared);
}
}  // namespace detail

// The asset of type T named `name`, or null.
template <NamedAsset T>
std::shared_ptr<T> find_asset(FieldContext& ctx, const std::string& name) {
    if (auto found = ctx.assets().find<T>(name)) return found;
    Assets& shared = Assets::shared();
    detail::ensure_builtins<T>(shared);
    return shared.find<T>(name);
}

// What a field naming an asset holds: null (`is_null`), or a name; an error text for anything else.
std::string read_asset_name(const nlohmann::json& v, const char* kind, std::string& name, bool& is_null);

template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string read(const nlohmann::json& v, std::shared_ptr<T>& out, FieldContext& ctx) {
        std::string name;
        bool is_null = false;
        if (std::string err = read_asset_name(v, AssetKind<T>::name, name, is_null); !err.empty()) return err;
        if (is_null) {
            out = nullptr;
            return {};
        }
        auto found = find_asset<T>(ctx, name);
        if (!found) return std::string("no ") + AssetKind<T>::name + " named '" + name + "'";
        out = std::move(found);
        return {};
    }
    static void write(const std::shared_ptr<T>& v, nlohmann::json& out, FieldContext& ctx) {
        std::string name = v ? ctx.assets().name_of(v.get()) : "";
        if (v && name.empty()) name = Assets::shared().name_of(v.get());
        if (name.empty())
            write_null(out);  // an unnamed asset cannot be written by name
        else
            write_string(out, name);
    }
};

}  // namespace engine
