/*
 * Keeps GPU copies of meshes and textures, made the first time each is asked for. A mesh is packed
 * and uploaded into its own vertex array and can be dropped after a time undrawn; a texture gets a
 * full mip chain and stays until its owner is gone, because its CPU pixels are freed after the
 * upload. Both kinds are swept from end_frame, which also advances the frame number that the idle
 * time is measured by. All of it needs the GL context to be current.
 */
#include "app/window/gpu_cache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "app/window/mip_chain.h"
#include "app/window/packed_vertex.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace app {

namespace {
constexpr long kSweepEvery = 30;  // frames between looks for buffers to free
constexpr long kIdleFrames = 120;  // about two seconds undrawn, and a mesh's buffers go

// Assigning an empty mesh destroys the old owners, which frees the GL objects.
void free_mesh(GpuMesh& m) { m = {}; }

template <class T>
void upload(GLenum target, const std::vector<T>& data) {
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

// The one vertex layout every program that draws meshes reads (mesh, water, sky): position,
// normal, uv and colour at locations 0 to 3.
void describe_vertices() {
    const GLsizei stride = sizeof(PackedVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, position)));
    // This packed type must be declared with four components even though a normal has three.
    // Normalizing turns the integers into -1 to 1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, at(offsetof(PackedVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, uv)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(PackedVertex, color)));
}

GpuMesh upload_mesh(const engine::Mesh& mesh) {
    GpuMesh gpu;
    gpu.vao = gl::make_vertex_array();
    // Bound before the buffers: the vertex array records the index buffer binding and the
    // attribute pointers set while it is bound.
    glBindVertexArray(gpu.vao.get());
    gpu.vbo = gl::make_buffer();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo.get());
    upload(GL_ARRAY_BUFFER, pack_vertices(mesh.vertices));
    gpu.ibo = gl::make_buffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo.get());
    // Two-byte indices halve the index buffer wherever they can address all the vertices; draw
    // needs the type and size chosen here.
    if (short_indices_reach(mesh.vertices.size())) {
        upload(GL_ELEMENT_ARRAY_BUFFER, short_indices(mesh.indices));
        gpu.index_type = GL_UNSIGNED_SHORT;
        gpu.index_size = sizeof(std::uint16_t);
    } else {
        upload(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        gpu.index_type = GL_UNSIGNED_INT;
        gpu.index_size = sizeof(std::uint32_t);
    }
    describe_vertices();
    // Unbound so that a later index buffer bind does not change this mesh's vertex array. A caller
    // that had another one bound must bind it again.
    glBindVertexArray(0);
    // Counts and spheres are copied now, since the mesh's CPU copy may be freed right after the
    // upload.
    gpu.index_count = static_cast<int>(mesh.indices.size());
    gpu.sphere = mesh.bounds().sphere();
    for (const engine::Mesh::Part& p : mesh.parts)
        gpu.parts.push_back({static_cast<int>(p.near.first), static_cast<int>(p.near.count), p.box.sphere()});
    return gpu;
}
}  // namespace

// GL takes the start as a byte offset into the index buffer: first 300 with two-byte indices is
// offset 600. The mesh's vertex array must be bound already.
void GpuMesh::draw(int first, int count) const {
    glDrawElements(GL_TRIANGLES, count, index_type,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * static_cast<size_t>(index_size)));
}

GpuCache::GpuCache() : meshes_(free_mesh) {}

GpuCache::~GpuCache() = default;

const GpuMesh& GpuCache::mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    const GpuMesh& gpu = meshes_.get(mesh, frame_, [this](const engine::Mesh& m) {
        ++made_;
        return upload_mesh(m);
    });
    // Nothing reads such scenery back: it keeps its GPU copy as long as it lives instead.
    if (mesh->cpu_copy_freeable) mesh->free_cpu_copy();
    return gpu;
}

// The first call for a texture uploads it and leaves it bound to the active unit; later calls bind
// nothing and just return the id.
unsigned GpuCache::texture(const std::shared_ptr<engine::Texture>& texture) {
    TextureEntry& e = textures_[texture.get()];
    // Entries are keyed by address, and a new texture can be allocated where a dead one was. The
    // weak owner tells them apart, so the old image is not returned for the new texture.
    if (e.id && e.owner.lock() != texture) e.id.reset();
    if (!e.id) {
        ++made_;
        e.owner = texture;
        e.id = gl::make_texture();
        glBindTexture(GL_TEXTURE_2D, e.id.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels.data());
        MipLevel level{texture->width, texture->height, {}};
        const std::uint8_t* above = texture->pixels.data();
        // The mipmapped filter set below needs each level down to 1x1, or the texture counts as
        // incomplete: 8x2 is followed by 4x1, 2x1 and 1x1.
        for (int n = 1; level.width > 1 || level.height > 1; ++n) {
            level = next_mip_level(above, level.width, level.height);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
            // The pointer must follow the new level, as assigning to level has replaced the pixels
            // it pointed to.
            above = level.rgba.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Nothing reads a texture back: the GPU's copy is the one kept.
        texture->free_cpu_copy();
    }
    return e.id.get();
}

void GpuCache::free_texture(unsigned id) { glDeleteTextures(1, &id); }

// Returns a plain id that the cache does not track: the caller has to free it, for which
// free_texture serves.
unsigned GpuCache::upload_alpha_texture(const unsigned char* pixels, int width, int height) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // By default GL expects rows padded to four bytes, so a row of 5 one-byte pixels would be read
    // as 8 and the image would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GpuCache::end_frame() {
    // The sweep runs on each 30th frame, so a buffer can outlive its idle limit by up to 29
    // frames.
    if (++frame_ % kSweepEvery) return;
    meshes_.free_unused(frame_, kIdleFrames);
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Being undrawn is no reason to free a texture: its pixels exist only on the GPU and could
        // not be uploaded again.
        if (it->second.owner.expired()) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
