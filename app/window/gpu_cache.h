#pragma once
// GL buffers and textures for engine meshes and textures, made on first use and freed when
// the engine's asset is gone; a mesh's buffers also when it has not been drawn for a while.
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/window/gl_object.h"
#include "app/window/mesh_copies.h"
#include "engine/render/mesh.h"

namespace engine {
class Texture;
}  // namespace engine

namespace app {

struct GpuMesh {
    gl::VertexArray vao;
    gl::Buffer vbo, ibo;
    int index_count = 0;
    unsigned index_type = 0;  // two bytes where they reach every vertex, else four
    int index_size = 0;
    engine::Sphere sphere;  // in the mesh's own units
    // The mesh's runs of indices by cell of the ground, each with its bounding sphere.
    struct Part {
        int first = 0, count = 0;
        engine::Sphere sphere;
    };
    std::vector<Part> parts;

    // Draws `count` indices from `first`, with the mesh's vertex array bound.
    void draw(int first, int count) const;
    void draw_all() const { draw(0, index_count); }
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    // The mesh's buffers, drawn this frame; valid until `end_frame`.
    const GpuMesh& mesh(const std::shared_ptr<engine::Mesh>& mesh);
    unsigned texture(const std::shared_ptr<engine::Texture>& texture);
    // A texture from raw single-channel pixels, which its caller frees (the font's atlases).
    unsigned upload_alpha_texture(const unsigned char* pixels, int width, int height);
    void free_texture(unsigned id);
    // Meshes' buffers and textures made so far, first or again: each making binds its own, and a
    // copy made again frees the old one (which unbinds it where it was bound).
    unsigned long made() const { return made_; }
    // After each drawn frame: now and then frees what belongs to assets that no longer exist,
    // and the buffers of meshes not drawn lately.
    void end_frame();

private:
    struct TextureEntry {
        std::weak_ptr<engine::Texture> owner;
        gl::Texture id;
    };
    MeshCopies<GpuMesh> meshes_;
    long frame_ = 0;
    unsigned long made_ = 0;
    std::unordered_map<const engine::Texture*, TextureEntry> textures_;
};

}  // namespace app
