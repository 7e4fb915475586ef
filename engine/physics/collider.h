#pragma once
// A collision shape on a scene object. On an object without a rigid body it is static (a
// script may still move it; the world follows); on an object with one, a solid collider is
// part of that body. A trigger never pushes anything: it reports what enters it.
// Shape fields may change at any time (scripts, the console): the shape is rebuilt before the
// next physics step. The object's scale is taken when the shape is built.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Shapes past this are no part of a level, and their inertia overflows a float.
inline constexpr float kMaxColliderExtent = 1e5f;  // world units

class Collider : public Component {
    ENGINE_CLASS(Collider)
public:
    Collider();
    ~Collider() override;

    bool is_trigger = false;
    Vec3 center{0, 0, 0};  // offset of the shape, in the object's own axes

    // The rigid body this collider is part of; null while static or out of the world.
    Rigidbody* attached_rigidbody() const { return body_; }
    bool in_world() const { return world_ != nullptr; }
    // Rebuilds the shape from the fields and the object's current scale.
    void refresh();

protected:
    // The shape in the object's own axes, centred on `center`, for the given world scale.
    virtual std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const = 0;
    // The fields the shape is made from, so a change can be seen.
    using ShapeParams = std::array<float, 4>;
    virtual ShapeParams shape_params() const = 0;

    void detaching() override;
    void activity_changed(bool active) override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    enum class Group : std::uint8_t { None, StaticSolid, StaticTrigger, RidingSolid, RidingTrigger };

    btCollisionShape& shape();
    void drop_shape();
    bool fields_changed() const;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // while it stands on its own
    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;  // while part of a body
    Group group_ = Group::None;  // while it stands on its own
    Vec3 scale_{1, 1, 1};        // the scale the shape was made for
    ShapeParams built_params_{};  // the fields the shape was made from
    Vec3 built_center_{0, 0, 0};
    bool built_trigger_ = false;
    unsigned stamp_ = 0;         // pose stamp of the object when last pushed into the world
};

class BoxCollider : public Collider {
    ENGINE_CLASS(BoxCollider)
public:
    Vec3 size{1, 1, 1};

protected:
    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    ShapeParams shape_params() const override;
};

class SphereCollider : public Collider {
    ENGINE_CLASS(SphereCollider)
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    ShapeParams shape_params() const override;
};

// A capsule along one of the object's axes: 0 = x, 1 = y, 2 = z. `height` is the whole
// length, caps included.
class CapsuleCollider : public Collider {
    ENGINE_CLASS(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

protected:
    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    ShapeParams shape_params() const override;
};

// Triangles in the object's own axes: the render mesh `mesh` when set, else `vertices` with
// three `indices` per triangle. Static (roads, terrain); on a dynamic body it acts as the
// convex hull of its vertices.
class MeshCollider : public Collider {
    ENGINE_CLASS(MeshCollider)
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Vec3> vertices;
    std::vector<int> indices;

protected:
    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    ShapeParams shape_params() const override;
};

}  // namespace engine
