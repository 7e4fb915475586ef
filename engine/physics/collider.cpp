/*
 * Builds Bullet shapes for collider components and moves the components in and out of the
 * PhysicsWorld as they become active, inactive, detached or destroyed. shape() builds on first
 * demand through the subclass's make_shape() and notes the field values used; fields_changed()
 * compares the current fields with those notes. refresh() is the way to rebuild: it leaves the
 * world, drops the shape and joins again. Each subclass supplies its shape from the world scale
 * and the numbers that identify it.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace engine {

using namespace physics_detail;

GameObject& Collision::game_object() const { return other->game_object(); }

// Vertices a mesh collider may index: more than any level needs, fewer than a float counts exactly.
constexpr double kMaxMeshIndex = 1e7;

ENGINE_REFLECT(Collider, engine::Component) {
    r.field("is_trigger", &Collider::is_trigger)
        .field("center", &Collider::center)
        .range(NumberRange::from(-kMaxColliderExtent, kMaxColliderExtent));
}

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->remove_collider(*this);
}

void Collider::activity_changed(bool active) {
    if (active) {
        scene().extension<PhysicsWorld>().add_collider(*this);
    } else if (world_) {
        world_->remove_collider(*this);
    }
}

void Collider::detaching() {
    if (world_) world_->remove_collider(*this);
}

void Collider::refresh() {
    if (!world_) return;
    // The world is kept in a local so that the collider rejoins the same one, whatever removal
    // does to world_. Removal comes before drop_shape() so the world is not left using a freed
    // shape.
    PhysicsWorld* world = world_;
    world->remove_collider(*this);
    drop_shape();
    world->add_collider(*this);
}

bool Collider::fields_changed() const {
    // False until a shape has been built. The world scale is not among the values compared.
    return shape_ && (shape_params() != built_params_ || center != built_center_ || is_trigger != built_trigger_);
}

btCollisionShape& Collider::shape() {
    if (!shape_) {
        scale_ = world_scale(game_object());
        built_params_ = shape_params();
        built_center_ = center;
        built_trigger_ = is_trigger;
        shape_ = make_shape(scale_);
        // make_shape() may return null, as for a mesh without usable triangles; a sphere of radius
        // zero stands in so that callers always get a reference.
        if (!shape_) shape_ = std::make_unique<btSphereShape>(0);
        // collider_of() reads this pointer back to find which collider of a body was hit.
        shape_->setUserPointer(this);
    }
    return *shape_;
}

void Collider::drop_shape() {
    // Bullet's collision objects refer to their shape by plain pointer, so the object goes before
    // the shape.
    object_.reset();
    shape_.reset();
}

namespace {
Vec3 abs_scale(const Vec3& s) { return glm::abs(s); }
}  // namespace

ENGINE_REFLECT(BoxCollider, engine::Collider) {
    r.field("size", &BoxCollider::size).range(NumberRange::above(0, kMaxColliderExtent));
}

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(const Vec3& scale) const {
    // Bullet takes half extents, and the floor keeps a flat box from having no thickness: size (2,
    // 1, 0) at scale (1, 2, 1) gives (1, 1, 0.001).
    const Vec3 half = glm::max(abs_scale(size * scale) * 0.5f, Vec3(0.001f));
    return std::make_unique<btBoxShape>(to_bt(half));
}

ENGINE_REFLECT(SphereCollider, engine::Collider) {
    r.field("radius", &SphereCollider::radius).range(NumberRange::above(0, kMaxColliderExtent));
}

Collider::ShapeParams BoxCollider::shape_params() const { return {size.x, size.y, size.z, 0}; }

// A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, 3) gives 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::make_shape(const Vec3& scale) const {
    const Vec3 s = abs_scale(scale);
    return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 0.001f));
}

ENGINE_REFLECT(CapsuleCollider, engine::Collider) {
    r.field("radius", &CapsuleCollider::radius)
        .range(NumberRange::above(0, kMaxColliderExtent))
        .field("height", &CapsuleCollider::height)
        .range(NumberRange::from(0, kMaxColliderExtent))
        .field("direction", &CapsuleCollider::direction)
        .range(NumberRange::from(0, 2));
}

Collider::ShapeParams SphereCollider::shape_params() const { return {radius, 0, 0, 0}; }

Collider::ShapeParams CapsuleCollider::shape_params() const { return {radius, height, float(direction), 0}; }

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(const Vec3& scale) const {
    const Vec3 s = abs_scale(scale);
    // A direction outside 0 to 2 falls back to the y axis, which also keeps the index into the
    // scale valid.
    const int axis = (direction >= 0 && direction <= 2) ? direction : 1;
    const float along = s[axis];
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(radius * across, 0.001f);
    // The height includes both round ends, while Bullet wants only the straight part: height 2
    // with radius 0.5 leaves 1. A height below twice the radius leaves 0, which is a sphere.
    const float cylinder = std::max(height * along - 2 * r, 0.f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

ENGINE_REFLECT(MeshCollider, engine::Collider) {
    r.field("mesh", &MeshCollider::mesh)
        .field("vertices", &MeshCollider::vertices)
        .range(NumberRange::from(-kMaxColliderExtent, kMaxColliderExtent))
        .field("indices", &MeshCollider::indices)
        .range(NumberRange::up_to(kMaxMeshIndex));
}

namespace {
// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised first, so it gets the raw pointer before the move empties the
    // parameter. Bullet does not take ownership of the mesh, hence the member.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

// Sizes only: a mesh edited in place at run time needs refresh().
Collider::ShapeParams MeshCollider::shape_params() const {
    // The -1 tells having no mesh apart from having an empty one.
    return {float(vertices.size()), float(indices.size()), mesh ? float(mesh->vertex_count()) : -1.f,
            mesh ? float(mesh->index_count()) : -1.f};
}

std::unique_ptr<btCollisionShape> MeshCollider::make_shape(const Vec3& scale) const {
    std::vector<Vec3> points = vertices;
    // Signed indices let the check below catch negative ones.
    std::vector<long> corners(indices.begin(), indices.end());
    // An assigned mesh replaces both the vertices and the indices fields; they are not merged.
    if (mesh) {
        points.clear();
        for (const Vertex& v : mesh->vertices) points.push_back(v.position);
        corners.assign(mesh->indices.begin(), mesh->indices.end());
    }
    auto tris = std::make_unique<btTriangleMesh>();
    // The scale is baked into the points, so a new scale needs a new shape.
    const auto vertex = [&](long i) { return to_bt(points[size_t(i)] * scale); };
    const long count = long(points.size());
    size_t bad = 0;
    // Leftover indices that do not fill a triangle are ignored: seven give two triangles. Writing
    // t + 2 also avoids the unsigned wrap that size() - 2 would have on a short list.
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        const long a = corners[t], b = corners[t + 1], c = corners[t + 2];
        // All three corners are checked before vertex() runs, because it indexes the points
        // unchecked.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++bad;
            continue;
        }
        tris->addTriangle(vertex(a), vertex(b), vertex(c));
    }
    if (bad)
        log::error("MeshCollider on '" + game_object().name + "': " + std::to_string(bad) +
                   " triangles name missing vertices and are left out");
    // This comes before the hull, so points without one valid triangle give no shape even on a
    // body.
    if (tris->getNumTriangles() == 0) return nullptr;
    // Bullet cannot move a triangle soup: on a body the mesh becomes its convex hull.
    if (!is_trigger && game_object().get_component<Rigidbody>()) {
        // The hull takes every point, including those no triangle uses. A trigger does not come
        // here and keeps its triangles.
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which is then done once after the last point.
        for (const Vec3& v : points) hull->addPoint(to_bt(v * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    return std::make_unique<OwnedMeshShape>(std::move(tris));
}

}  // namespace engine
