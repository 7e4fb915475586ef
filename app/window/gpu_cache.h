#pragma once
// GL buffers and textures for engine meshes and textures, made on first use and freed when
// the engine's asset is gone.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {
class Texture;
}  // namespace engine

namespace app {

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int index_count = 0;
    engine::Sphere sphere;  // in the mesh's own units
    // The mesh's runs of indices by cell of the ground, each with its bounding sphere.
    struct Part {
        int first = 0, count = 0;
        engine::Sphere sphere;
    };
    std::vector<Part> parts;
};

class GpuCache {
public:
    ~GpuCache();
    const GpuMesh& mesh(const std::shared_ptr<engine::Mesh>& mesh);
    unsigned texture(const std::shared_ptr<engine::Texture>& texture);
    // A texture from raw single-channel pixels, kept for the whole run.
    unsigned alpha_texture(const void* key, const unsigned char* pixels, int width, int height);
    // One its caller frees (the font's atlases).
    unsigned upload_alpha_texture(const unsigned char* pixels, int width, int height);
    void free_texture(unsigned id);
    // Frees what belongs to assets that no longer exist.
    void collect();

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> owner;
        GpuMesh gpu;
        size_t vertex_count = 0;
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> owner;
        unsigned id = 0;
    };
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
    std::unordered_map<const void*, unsigned> alpha_textures_;
};

}  // namespace app
