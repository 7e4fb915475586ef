#pragma once
// What the garage's trucks and the road's cars are built from: a vehicle is three meshes, its
// body (painted by the vehicle's material), its trim (glass, lamps, bumpers: their own colours)
// and one wheel of radius 1 and width 1 with its axle along x, which the scene scales to the tyre
// and draws at each wheel, so the wheels turn on their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct VehicleModel {
    std::shared_ptr<Mesh> body, trim, wheel;
};
// A vehicle by its name, made when asked for: its meshes are NAME, NAME_trim and NAME_wheel.
struct VehicleMaker {
    const char* name;
    VehicleModel (*make)(const std::string& name);
};
std::vector<VehicleModel> make_vehicles(const std::vector<VehicleMaker>& makers);

namespace vehicle_parts {

inline const Color kBody{1, 1, 1, 1};
inline const Color kTyre{0.08f, 0.08f, 0.08f, 1};
inline const Color kRim{0.6f, 0.6f, 0.63f, 1};
inline const Color kGlass{0.12f, 0.18f, 0.28f, 1};
inline const Color kTrim{0.2f, 0.2f, 0.22f, 1};
inline const Color kLamp{1, 0.95f, 0.7f, 1};
inline const Color kTail{0.75f, 0.08f, 0.08f, 1};

Mat4 at(const Vec3& offset, float degrees = 0, const Vec3& axis = {0, 1, 0});

// Dark spokes across a light rim show the wheel turning.
struct WheelLook {
    Color rim;
    int spokes;      // bars across the rim, each two spokes
    float rim_size;  // of the radius
};

// Sorts parts into the painted body (those tinted with kBody itself) and the trim.
class Parts {
public:
    explicit Parts(const std::string& name) : name_(name), body_(name), trim_(name + "_trim") {}
    void add(const Mesh& part, const Mat4& placement, const Color& tint) {
        (&tint == &kBody ? body_ : trim_).add(part, placement, tint);
    }
    VehicleModel build(const WheelLook& look);

private:
    std::string name_;
    MeshBuilder body_, trim_;
};

// A side outline (points (z, y), convex, either winding) drawn `width` wide across x, centred
// on x = 0: sloped bonnets, raked windscreens and rounded tails in one piece.
std::shared_ptr<Mesh> extruded(const std::vector<Vec2>& outline, float width);

// A box centred at `centre`.
void block(Parts& b, const Vec3& size, const Vec3& centre, const Color& tint);
// The extruded outline, its middle at x.
void profile(Parts& b, const std::vector<Vec2>& outline, float width, const Color& tint, float x = 0);
// Head lamps on the nose at z_front and tail lamps on the back at -z_back, `apart` between
// their centres.
void lamps(Parts& b, float y, float z_front, float z_back, float apart = 1.4f);

}  // namespace vehicle_parts
}  // namespace engine
