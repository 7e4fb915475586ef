#include "app/window/gpu_cache.h"

#include <epoxy/gl.h>

#include "app/window/mip_chain.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace app {

namespace {
void free_mesh(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}
}  // namespace

GpuCache::~GpuCache() {
    for (auto& [k, e] : meshes_) free_mesh(e.gpu);
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [k, id] : alpha_textures_) glDeleteTextures(1, &id);
}

const GpuMesh& GpuCache::mesh(const std::shared_ptr<engine::Mesh>& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    // A new mesh at a freed address, or one whose vertices changed size, is uploaded again.
    if (e.gpu.vao && (e.owner.lock() != mesh || e.vertex_count != mesh->vertex_count())) free_mesh(e.gpu);
    if (!e.gpu.vao) {
        e.owner = mesh;
        e.vertex_count = mesh->vertices.size();
        glGenVertexArrays(1, &e.gpu.vao);
        glBindVertexArray(e.gpu.vao);
        glGenBuffers(1, &e.gpu.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(engine::Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &e.gpu.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(engine::Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, color)));
        glBindVertexArray(0);
        e.gpu.index_count = static_cast<int>(mesh->indices.size());
        e.gpu.sphere = mesh->bounds().sphere();
        e.gpu.parts.clear();
        for (const engine::Mesh::Part& p : mesh->parts) {
            GpuMesh::Part& part = e.gpu.parts.emplace_back();
            part.first = static_cast<int>(p.first);
            part.count = static_cast<int>(p.count);
            part.sphere = p.box.sphere();
        }
        // Nothing reads such scenery back, and it is never uploaded again: it stays on the GPU
        // as long as its mesh lives.
        if (mesh->cpu_copy_freeable) mesh->free_cpu_copy();
    }
    return e.gpu;
}

unsigned GpuCache::texture(const std::shared_ptr<engine::Texture>& texture) {
    TextureEntry& e = textures_[texture.get()];
    if (e.id && e.owner.lock() != texture) {
        glDeleteTextures(1, &e.id);
        e.id = 0;
    }
    if (!e.id) {
        e.owner = texture;
        glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->pixels.data());
        MipLevel level{texture->width, texture->height, {}};
        const std::uint8_t* above = texture->pixels.data();
        for (int n = 1; level.width > 1 || level.height > 1; ++n) {
            level = next_mip_level(above, level.width, level.height);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
            above = level.rgba.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return e.id;
}

unsigned GpuCache::alpha_texture(const void* key, const unsigned char* pixels, int width, int height) {
    unsigned& id = alpha_textures_[key];
    if (!id) id = upload_alpha_texture(pixels, width, height);
    return id;
}

void GpuCache::free_texture(unsigned id) { glDeleteTextures(1, &id); }

unsigned GpuCache::upload_alpha_texture(const unsigned char* pixels, int width, int height) {
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

void GpuCache::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            free_mesh(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
