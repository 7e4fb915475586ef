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

template <NamedAsset T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string read(const nlohmann::json& v, std::shared_ptr<T>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return {};
        }
        if (!v.is_string()) return json_type_error(("the name of a " + std::string(AssetKind<T>::name)).c_str(), v);
        auto found = find_asset<T>(ctx, v.get<std::string>());
        if (!found) return std::string("no ") + AssetKind<T>::name + " named '" + v.get<std::string>() + "'";
        out = std::move(found);
        return {};
    }
    static nlohmann::json write(const std::shared_ptr<T>& v, FieldContext& ctx) {
        if (!v) return nullptr;
        std::string name = ctx.assets().name_of(v.get());
        if (name.empty()) name = Assets::shared().name_of(v.get());
        if (name.empty()) return nullptr;  // an unnamed asset cannot be written by name
        return name;
    }
};

}  // namespace engine
