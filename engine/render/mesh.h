#pragma once
// Triangle meshes made in code: primitives, and models merged from them with vertex colours.
// Vertex colours multiply the material colour, so a white part takes the paint.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_codec.h"
#include "engine/core/math.h"

namespace engine {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
    Color color;
};

// A bounding sphere: what view and line-of-sight tests look at before anything exact.
struct Sphere {
    Vec3 centre{0, 0, 0};
    float radius = 0;
    // In the world, for a shape in its own units placed by `placement` (grown by its largest
    // scale, so it still holds the shape).
    Sphere placed(const Mat4& placement) const;
};

// Which views a triangle of merged scenery is for: fine pieces (a railing's posts, a container's
// ribs) are under a pixel from afar and left out there; a far-only piece stands in for several
// fine ones (a rock band's one block for its chunks).
enum class Detail : std::uint8_t { Near, Both, Far };

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    // One entry a triangle while the mesh is built, if any piece was not for every view;
    // split_into_cells turns it into the runs' near and far parts. Empty: all Detail::Both.
    std::vector<Detail> detail;
    // Its bounding box stands for its shape (a primitive, a vehicle); false for merged
    // scenery spread over a level, which view and shadow tests leave out.
    bool box_like = true;
    // Scenery made at load that nothing reads back once it is on the GPU (a level's roads and
    // prop sets): the window frees the CPU copy after uploading it.
    bool cpu_copy_freeable = false;
    // Gives back the vertices and indices; the counts, bounds and runs stay as they were.
    void free_cpu_copy();
    bool cpu_copy_freed() const { return freed_vertex_count_ > 0; }
    // What the mesh has, freed or not: what a change of the mesh is told by.
    size_t vertex_count() const { return cpu_copy_freed() ? freed_vertex_count_ : vertices.size(); }
    size_t index_count() const { return cpu_copy_freed() ? freed_index_count_ : indices.size(); }

    Vec3 bounds_min() const { return bounds().lo; }
    Vec3 bounds_max() const { return bounds().hi; }

    struct Box {
        Vec3 lo{0, 0, 0}, hi{0, 0, 0};
        // Holds nothing yet: the first point grown into it is all of it.
        static Box around_nothing() {
            return {Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
        }
        void grow(const Vec3& p) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        Sphere sphere() const { return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f}; }
    };
    // Measured once and again only when the vertex list is replaced or resized, as the GPU
    // copy is: camera and culling tests ask for it every frame.
    const Box& bounds() const;

    // Runs of `indices` that lie in one cell of the ground, with their bounds, so a mesh spread
    // over a level is left out of view a run at a time (split_into_cells). Empty: one run.
    // Seen from near a cell draws all but its far-only triangles, from afar all but its near-only
    // ones. Where the two differ, the index list holds every cell's near run first, then every
    // cell's far run, so neighbouring cells seen alike still join into one draw.
    struct Run {
        std::uint32_t first = 0, count = 0;
    };
    struct Part {
        Run near, far;
        Box box;
    };
    std::vector<Part> parts;

    // Centred on the origin unless noted.
    static std::shared_ptr<Mesh> box(std::string name, const Vec3& size);
    static std::shared_ptr<Mesh> cylinder(std::string name, float radius, float height, int segments = 16);  // along y
    static std::shared_ptr<Mesh> sphere(std::string name, float radius, int rings = 8, int segments = 16);
    static std::shared_ptr<Mesh> plane(std::string name, float width, float depth);  // in y = 0, facing up
    // A plane of cells x cells quads: a wide ground keeps its per-vertex light and haze true.
    static std::shared_ptr<Mesh> grid(std::string name, float width, float depth, int cells);
    // A wedge on y = 0 rising along +z from height 0 at the back to `height` at the front.
    static std::shared_ptr<Mesh> ramp(std::string name, float width, float height, float length);

private:
    mutable Box bounds_;
    mutable const Vertex* bounds_of_ = nullptr;
    mutable size_t bounds_count_ = 0;
    size_t freed_vertex_count_ = 0, freed_index_count_ = 0;
};

// Merges parts into one mesh, each placed by a matrix and tinted.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { mesh_->name = std::move(name); }
    MeshBuilder& add(const Mesh& part, const Mat4& placement, const Color& tint = {});
    MeshBuilder& add(const Mesh& part, const Vec3& offset, const Color& tint = {});
    // What the pieces added from now on are for (a part's own marks are kept where this is Both).
    Detail detail() const { return detail_; }
    void set_detail(Detail d) { detail_ = d; }
    // Without the room its vectors grew ahead into: a quarter of a mesh on average.
    std::shared_ptr<Mesh> build() {
        mesh_->vertices.shrink_to_fit();
        mesh_->indices.shrink_to_fit();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    Detail detail_ = Detail::Both;
};

// Pieces added to `b` while it stands are for `d`'s views only.
class DetailScope {
public:
    DetailScope(MeshBuilder& b, Detail d) : b_(b), before_(b.detail()) { b.set_detail(d); }
    ~DetailScope() { b_.set_detail(before_); }
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    MeshBuilder& b_;
    Detail before_;
};

// A flat triangle, counter-clockwise seen from outside, with its own face normal.
void add_triangle(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c);

// Keeps the triangles `keep` says yes to (given their corners) and the vertices they use: faces
// that nothing ever sees (inside another part, on the ground) cost vertices and nothing else.
void keep_triangles(Mesh& m, const std::function<bool(const Vertex&, const Vertex&, const Vertex&)>& keep);

// The police dog (about 0.4 x 1.2 x 1.2 units, paws on y = 0, nose along +z).
std::shared_ptr<Mesh> make_dog_mesh(std::string name = "dog");

void ensure_builtin_render_assets(Assets& assets);

template <>
struct AssetKind<Mesh> {
    static constexpr const char* name = "mesh";
    static void ensure_builtins(Assets& shared) { ensure_builtin_render_assets(shared); }
};

}  // namespace engine
