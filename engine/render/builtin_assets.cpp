// The meshes, textures and materials every scene can name.
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/assets.h"
#include "engine/render/car_models.h"
#include "engine/render/dog_models.h"
#include "engine/render/ground_shadows.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/prop_labels.h"
#include "engine/render/texture.h"
#include "engine/render/truck_models.h"

namespace engine {

namespace {
using MakeMesh = std::function<std::shared_ptr<Mesh>()>;

// A vehicle's three meshes, all made at the first look for any of them.
void add_vehicle(Assets& assets, const VehicleMaker& maker) {
    // The three makers share this one slot. They keep it alive after this function returns, and
    // whichever runs first fills it for the other two.
    auto made = std::make_shared<std::optional<VehicleModel>>();
    // Takes a pointer to a member, so one lambda serves body, trim and wheel. The maker is
    // captured by value because the call comes later, when the reference may be gone.
    auto part = [made, maker](std::shared_ptr<Mesh> VehicleModel::*which) -> MakeMesh {
        return [made, maker, which] {
            if (!*made) *made = maker.make(maker.name);
            return (**made).*which;
        };
    };
    const std::string name = maker.name;
    assets.add_made_on_use<Mesh>(name, part(&VehicleModel::body));
    assets.add_made_on_use<Mesh>(name + "_trim", part(&VehicleModel::trim));
    assets.add_made_on_use<Mesh>(name + "_wheel", part(&VehicleModel::wheel));
}
}  // namespace

// The models are made the first time a scene names them: the loading screen, the first frame
// of a run, shows none.
void ensure_builtin_render_assets(Assets& assets) {
    // "default" stands for the whole set: a second call adds nothing, but a "default" material put
    // there beforehand would also keep everything below from being registered.
    if (assets.find<Material>("default")) return;  // already there

    const std::pair<const char*, MakeMesh> meshes[] = {
        {"box", [] { return Mesh::box("box", {1, 1, 1}); }},
        {"cylinder", [] { return Mesh::cylinder("cylinder", 0.5f, 1, 24); }},
        {"sphere", [] { return Mesh::sphere("sphere", 0.5f, 12, 24); }},
        {"plane", [] { return Mesh::plane("plane", 10, 10); }},
        {"grid", [] { return Mesh::grid("grid", 1, 1, 40); }},
        {"ramp", [] { return Mesh::ramp("ramp", 1, 1, 1); }},
        {"dog", [] { return make_dog_mesh("dog"); }},
        {"shadow_blob", [] { return make_shadow_blob("shadow_blob"); }}};
    // Only the name and the maker are stored here; no geometry is built yet.
    for (const auto& [name, make] : meshes) assets.add_made_on_use<Mesh>(name, make);
    // Five entries for each breed: the whole dog and its four separate parts. The lambdas copy
    // breed and part, as the loop variables are gone by the time they run.
    for (int breed = 0; breed < kDogBreeds; ++breed) {
        assets.add_made_on_use<Mesh>(dog_model_name(breed), [breed] { return make_dog_model(breed); });
        for (DogPart part : {DogPart::Body, DogPart::Head, DogPart::Tail, DogPart::Leg})
            assets.add_made_on_use<Mesh>(dog_part_name(breed, part), [breed, part] { return make_dog_part(breed, part); });
    }
    for (const auto* makers : {&truck_makers(), &car_makers()})
        for (const VehicleMaker& maker : *makers) add_vehicle(assets, maker);

    const Color white{1, 1, 1, 1};
    // These are made right away, unlike the textures below: the checker and hazard materials take
    // their texture objects directly, so those must exist before the materials do.
    auto tex_white = Texture::solid("white", 4, 4, white);
    auto tex_checker = Texture::checker("checker", 64, 64, 8, white, {0.75f, 0.75f, 0.75f, 1});
    auto tex_stripes = Texture::stripes("stripes", 64, 64, 8, {1, 0.8f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1});
    for (auto tex : {tex_white, tex_checker, tex_stripes}) assets.add<Texture>(tex->name, tex);
    // White is captured by value because the lambda outlives this function's local.
    assets.add_made_on_use<Texture>("noise", [white] { return Texture::noise("noise", 64, 64, 8, 1, {0.8f, 0.8f, 0.8f, 1}, white); });
    assets.add_made_on_use<Texture>("asphalt", [] {
        return Texture::noise("asphalt", 64, 64, 4, 2, {0.18f, 0.18f, 0.2f, 1}, {0.3f, 0.3f, 0.32f, 1});
    });
    assets.add_made_on_use<Texture>("grass", [] {
        return Texture::noise("grass", 64, 64, 6, 3, {0.2f, 0.45f, 0.15f, 1}, {0.35f, 0.6f, 0.2f, 1});
    });
    add_prop_label_textures(assets);

    // Flat colours: the low-poly look lives in the facets and the light, not in textures.
    for (auto mat : {Material::make("default", white), Material::make("checker", white, tex_checker),
                     Material::make("hazard", white, tex_stripes), Material::make("road", {0.231f, 0.247f, 0.275f, 1}),
                     Material::make("road_surface", white), Material::make("ground", {0.416f, 0.659f, 0.31f, 1}),
                     Material::make("glass", {0.6f, 0.8f, 1, 0.4f}),
                     Material::make("truck_body", white), Material::make("dog_coat", white),
                     Material::make("shadow", {0.05f, 0.06f, 0.1f, kShadowAlpha})})
        assets.add<Material>(mat->name, mat);
    // Has to follow the loop above: the result of find() is used without a null test, so each name
    // here must match a material already added. "road" and "road_surface" differ in colour but
    // share the asphalt kind. The first entry spells out the pair type, and the braces after it
    // take the same one.
    for (auto [name, kind] : {std::pair{"road", Ground::Asphalt}, {"road_surface", Ground::Asphalt}, {"ground", Ground::Grass}})
        assets.find<Material>(name)->ground = kind;
}

}  // namespace engine
