#pragma once
// One GL object with the call that frees it: freed with its owner, moved but never copied, so a
// renderer's programs and buffers go when it goes instead of staying for the whole process.
// Owners live inside the window's GL context (made after it, freed before it).
#include <utility>

namespace app::gl {

void free_program(unsigned id);
void free_buffer(unsigned id);
void free_vertex_array(unsigned id);
void free_texture(unsigned id);
void free_framebuffer(unsigned id);
void free_renderbuffer(unsigned id);
void free_sampler(unsigned id);

template <void (*Free)(unsigned)>
class Object {
public:
    Object() = default;
    explicit Object(unsigned id) : id_(id) {}
    ~Object() { reset(); }
    Object(Object&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    unsigned get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset(unsigned id = 0) {
        if (id_) Free(id_);
        id_ = id;
    }

private:
    unsigned id_ = 0;
};

using Program = Object<free_program>;
using Buffer = Object<free_buffer>;
using VertexArray = Object<free_vertex_array>;
using Texture = Object<free_texture>;
using Framebuffer = Object<free_framebuffer>;
using Renderbuffer = Object<free_renderbuffer>;
using Sampler = Object<free_sampler>;

// Makes one of each (glGen*).
Buffer make_buffer();
VertexArray make_vertex_array();
Texture make_texture();
Framebuffer make_framebuffer();
Renderbuffer make_renderbuffer();
Sampler make_sampler();

}  // namespace app::gl
