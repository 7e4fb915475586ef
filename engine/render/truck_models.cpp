// The six trucks of the garage, merged from primitives: each its own silhouette over the same
// footprint (about 2 x 4.8 units, ground at y = 0, nose along +z), so they all share one
// collider. Each comes as three meshes: the body, which the truck's body material paints, the
// trim (glass, lamps, bumpers, stripes), which keeps its own colours, and one wheel, drawn four
// times where the suspension holds each wheel, so the wheels spin, steer and ride up and down.
// The light bar is the scene's: it sits on the roof and turns.
#include "engine/render/truck_models.h"

namespace engine {

namespace {
using namespace vehicle_parts;
const Color kStripe{0.12f, 0.23f, 0.58f, 1};

// Side stripes along both flanks.
void stripes(Parts& b, float y, float length, float z, float half_width = 1.01f) {
    for (float x : {-half_width, half_width}) block(b, {0.02f, 0.18f, length}, {x, y, z}, kStripe);
}

// Patrol: the station's pickup, a cab and an open bed where the dog rides.
VehicleModel patrol(const std::string& name) {
    Parts b(name);
    block(b, {2.0f, 0.6f, 4.6f}, {0, 0.85f, 0}, kBody);                  // chassis
    block(b, {1.9f, 0.95f, 1.7f}, {0, 1.6f, 0.9f}, kBody);               // cab
    block(b, {1.8f, 0.55f, 0.05f}, {0, 1.75f, 1.77f}, kGlass);            // windscreen
    block(b, {1.94f, 0.45f, 1.1f}, {0, 1.8f, 0.9f}, kGlass);              // side windows
    for (float x : {-0.94f, 0.94f}) block(b, {0.12f, 0.45f, 2.4f}, {x, 1.35f, -1.1f}, kBody);  // bed walls
    block(b, {2.0f, 0.45f, 0.12f}, {0, 1.35f, -2.24f}, kBody);            // tailgate
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, 2.35f}, kTrim);
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, -2.35f}, kTrim);
    stripes(b, 1.0f, 4.4f, 0);
    lamps(b, 0.95f, 2.31f, 2.31f);
    return b.build({kRim, 3, 0.6f});
}

// Interceptor: a low estate with a long bonnet, quick and light.
VehicleModel interceptor(const std::string& name) {
    Parts b(name);
    block(b, {1.95f, 0.55f, 4.7f}, {0, 0.75f, 0}, kBody);                // body
    block(b, {1.85f, 0.6f, 2.6f}, {0, 1.32f, -0.45f}, kBody);            // cabin
    block(b, {1.75f, 0.45f, 0.05f}, {0, 1.35f, 0.86f}, kGlass);           // windscreen
    block(b, {1.88f, 0.4f, 2.3f}, {0, 1.38f, -0.45f}, kGlass);            // side windows
    block(b, {1.9f, 0.08f, 0.35f}, {0, 1.1f, -2.2f}, kTrim);              // spoiler lip
    block(b, {2.0f, 0.2f, 0.25f}, {0, 0.55f, 2.38f}, kTrim);              // push bar
    stripes(b, 0.85f, 4.4f, 0);
    lamps(b, 0.82f, 2.36f, 2.36f);
    return b.build({{0.25f, 0.26f, 0.3f, 1}, 3, 0.68f});
}

// K9 van: a tall box body with a dog compartment and vents.
VehicleModel k9_van(const std::string& name) {
    Parts b(name);
    block(b, {2.0f, 0.5f, 4.7f}, {0, 0.8f, 0}, kBody);                   // floor
    block(b, {2.0f, 1.55f, 3.3f}, {0, 1.8f, -0.65f}, kBody);             // box
    block(b, {1.95f, 1.05f, 1.3f}, {0, 1.55f, 1.6f}, kBody);             // cab
    block(b, {1.8f, 0.5f, 0.05f}, {0, 1.75f, 2.26f}, kGlass);             // windscreen
    block(b, {2.02f, 0.45f, 0.9f}, {0, 1.8f, 1.6f}, kGlass);              // cab windows
    for (float z : {-1.6f, -0.9f, -0.2f}) {                              // vents of the kennel
        block(b, {2.03f, 0.12f, 0.45f}, {0, 2.1f, z}, kTrim);
        block(b, {2.03f, 0.12f, 0.45f}, {0, 1.8f, z}, kTrim);
    }
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, 2.35f}, kTrim);
    block(b, {2.1f, 0.25f, 0.2f}, {0, 0.6f, -2.35f}, kTrim);
    stripes(b, 1.3f, 4.6f, 0);
    lamps(b, 1.0f, 2.31f, 2.31f);
    return b.build({{0.9f, 0.9f, 0.92f, 1}, 2, 0.55f});
}

// Ranger: a lifted off-roader with big tyres, a roof rack and a spare wheel.
VehicleModel ranger(const std::string& name) {
    Parts b(name);
    block(b, {1.95f, 0.7f, 4.3f}, {0, 1.05f, 0}, kBody);                 // body
    block(b, {1.9f, 0.85f, 2.6f}, {0, 1.8f, -0.35f}, kBody);             // cabin
    block(b, {1.8f, 0.55f, 0.05f}, {0, 1.85f, 0.96f}, kGlass);
    block(b, {1.93f, 0.45f, 2.3f}, {0, 1.9f, -0.35f}, kGlass);
    for (float x : {-0.85f, 0.85f}) block(b, {0.06f, 0.08f, 2.4f}, {x, 2.32f, -0.35f}, kTrim);  // rack rails
    for (float z : {-1.3f, -0.35f, 0.6f}) block(b, {1.76f, 0.06f, 0.06f}, {0, 2.34f, z}, kTrim);
    b.add(*Mesh::cylinder("", 0.42f, 0.3f, 16), at({0, 1.2f, -2.32f}, 90, {1, 0, 0}), kTyre);  // spare
    block(b, {2.1f, 0.5f, 0.15f}, {0, 0.85f, 2.2f}, kTrim);               // bull bar
    for (float x : {-1.0f, 1.0f}) block(b, {0.25f, 0.08f, 3.0f}, {x, 0.68f, 0}, kTrim);  // side steps
    stripes(b, 1.15f, 4.0f, 0, 0.985f);
    lamps(b, 1.15f, 2.16f, 2.16f);
    return b.build({{0.35f, 0.33f, 0.28f, 1}, 3, 0.55f});
}

// Armoured: a heavy tactical truck with a sloped nose, slit windows and a ram.
VehicleModel armoured(const std::string& name) {
    Parts b(name);
    block(b, {2.05f, 0.8f, 4.8f}, {0, 1.05f, 0}, kBody);                 // hull
    block(b, {2.0f, 1.1f, 3.2f}, {0, 2.0f, -0.7f}, kBody);               // crew box
    b.add(*Mesh::ramp("", 2.0f, 0.6f, 1.5f), at({0, 1.45f, 0.9f}, 180), kBody);  // sloped bonnet
    block(b, {1.6f, 0.22f, 0.05f}, {0, 2.2f, 0.91f}, kGlass);             // slit windscreen
    for (float x : {-1.01f, 1.01f}) block(b, {0.02f, 0.2f, 1.8f}, {x, 2.2f, -0.5f}, kGlass);
    block(b, {2.2f, 0.6f, 0.3f}, {0, 0.85f, 2.5f}, kTrim);                // ram
    block(b, {1.2f, 0.3f, 0.8f}, {0, 2.7f, -1.2f}, kTrim);                // roof hatch
    stripes(b, 1.25f, 4.6f, 0, 1.035f);
    lamps(b, 1.2f, 2.41f, 2.41f);
    return b.build({{0.3f, 0.32f, 0.26f, 1}, 4, 0.5f});
}

// Pursuit special: wide and low with a wing, the fastest of the fleet.
VehicleModel pursuit(const std::string& name) {
    Parts b(name);
    block(b, {2.05f, 0.45f, 4.8f}, {0, 0.68f, 0}, kBody);                // body
    b.add(*Mesh::ramp("", 2.0f, 0.3f, 1.6f), at({0, 0.9f, 0.8f}, 180), kBody);   // bonnet rake
    block(b, {1.7f, 0.5f, 2.0f}, {0, 1.15f, -0.5f}, kBody);              // canopy
    block(b, {1.6f, 0.4f, 0.05f}, {0, 1.15f, 0.51f}, kGlass);
    block(b, {1.72f, 0.35f, 1.7f}, {0, 1.2f, -0.5f}, kGlass);
    for (float x : {-0.7f, 0.7f}) block(b, {0.08f, 0.35f, 0.2f}, {x, 1.1f, -2.2f}, kTrim);  // wing posts
    block(b, {2.0f, 0.06f, 0.45f}, {0, 1.3f, -2.2f}, kBody);              // wing
    block(b, {2.1f, 0.12f, 0.3f}, {0, 0.45f, 2.4f}, kTrim);               // splitter
    stripes(b, 0.75f, 4.6f, 0, 1.03f);
    lamps(b, 0.75f, 2.41f, 2.41f);
    return b.build({{0.85f, 0.68f, 0.2f, 1}, 5, 0.72f});
}
}  // namespace

const std::vector<VehicleMaker>& truck_makers() {
    static const std::vector<VehicleMaker> makers{{"truck0", patrol}, {"truck1", interceptor}, {"truck2", k9_van},
                                                  {"truck3", ranger}, {"truck4", armoured},    {"truck5", pursuit}};
    return makers;
}

std::vector<VehicleModel> make_truck_models() { return make_vehicles(truck_makers()); }

}  // namespace engine
