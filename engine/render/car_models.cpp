// The road's vehicles, merged from primitives and side outlines: a saloon with a bonnet and a
// boot, a van with a raked nose and a tall load box, and a cab-over lorry with a box body.
// Their wheels stand a little proud of the sides so they read turning from the side.
#include "engine/render/car_models.h"

namespace engine {

namespace {
using namespace vehicle_parts;
const Color kRubber{0.14f, 0.14f, 0.15f, 1};  // bumpers and sills
const Color kPlate{0.95f, 0.85f, 0.25f, 1};
const Color kBox{0.88f, 0.88f, 0.86f, 1};     // the lorry's load box keeps its own white

// A pane of glass `thick` deep over the slope from a to b (points (z, y)); it stands out on the
// right of a -> b, so walk the outline clockwise seen from +x.
void pane(Parts& b, Vec2 from, Vec2 to, float width, float thick = 0.04f) {
    const Vec2 d = glm::normalize(to - from), out(d.y, -d.x);
    profile(b, {from, to, to + out * thick, from + out * thick}, width, kGlass);
}

// A number plate and the bumpers at each end, at height y.
void ends(Parts& b, float y, float z_front, float z_back, float width) {
    block(b, {width + 0.04f, 0.22f, 0.18f}, {0, y, z_front}, kRubber);
    block(b, {width + 0.04f, 0.22f, 0.18f}, {0, y, -z_back}, kRubber);
    block(b, {0.5f, 0.12f, 0.02f}, {0, y, z_front + 0.1f}, kPlate);
    block(b, {0.5f, 0.12f, 0.02f}, {0, y + 0.18f, -z_back - 0.02f}, kPlate);
}

VehicleModel saloon(const std::string& name) {
    Parts b(name);
    const CarSide& side = saloon_side();
    profile(b, side.body, 1.8f, kBody);
    profile(b, side.glass, 1.6f, kGlass);
    profile(b, side.roof, 1.64f, kBody);
    block(b, {1.62f, 0.5f, 0.12f}, {0, 1.16f, -0.4f}, kBody);  // the pillar between the doors
    for (float x : {-0.91f, 0.91f}) block(b, {0.03f, 0.1f, 1.9f}, {x, 0.42f, 0}, kRubber);  // sills
    block(b, {1.0f, 0.14f, 0.04f}, {0, 0.58f, 2.24f}, kTrim);                          // grille
    ends(b, 0.38f, 2.2f, 2.22f, 1.8f);
    lamps(b, 0.68f, 2.2f, 2.22f, 1.3f);
    return b.build({kRim, 3, 0.62f});
}

VehicleModel van(const std::string& name) {
    Parts b(name);
    profile(b, {{-2.48f, 0.35f}, {2.4f, 0.35f}, {2.5f, 0.7f}, {2.35f, 1.05f}, {1.55f, 1.25f}, {0.8f, 2.15f},
                {0.6f, 2.25f}, {-2.45f, 2.25f}, {-2.5f, 2.15f}},
            1.96f, kBody);
    pane(b, {1.55f, 1.27f}, {0.82f, 2.14f}, 1.76f);                          // windscreen
    for (float x : {-0.99f, 0.99f}) {
        b.add(*extruded({{1.5f, 1.3f}, {0.35f, 1.3f}, {0.35f, 1.95f}, {0.9f, 1.95f}}, 0.03f), at({x, 0, 0}), kGlass);
        block(b, {0.03f, 0.06f, 2.6f}, {x, 1.05f, -1.1f}, kTrim);            // the sliding door's rail
    }
    block(b, {0.03f, 0.85f, 0.04f}, {0.99f, 1.2f, -0.1f}, kTrim);             // its edge
    block(b, {1.7f, 0.6f, 0.03f}, {0, 1.75f, -2.5f}, kGlass);                  // rear windows
    block(b, {0.04f, 1.8f, 0.04f}, {0, 1.3f, -2.51f}, kTrim);                  // between the rear doors
    block(b, {1.2f, 0.2f, 0.04f}, {0, 0.82f, 2.42f}, kTrim);                   // grille
    ends(b, 0.45f, 2.45f, 2.5f, 1.96f);
    lamps(b, 0.95f, 2.4f, 2.5f, 1.5f);
    return b.build({kRim, 2, 0.58f});
}

VehicleModel lorry(const std::string& name) {
    Parts b(name);
    // A cab over the front axle, its face raked a little, then the load box on a frame.
    profile(b, {{2.3f, 0.6f}, {3.95f, 0.6f}, {4.0f, 2.3f}, {3.8f, 3.05f}, {2.3f, 3.05f}}, 2.3f, kBody);
    pane(b, {3.98f, 2.3f}, {3.8f, 2.98f}, 2.0f);                                  // windscreen
    for (float x : {-1.16f, 1.16f}) block(b, {0.03f, 0.6f, 0.9f}, {x, 2.55f, 3.3f}, kGlass);
    block(b, {2.3f, 0.5f, 0.05f}, {0, 3.3f, 2.8f}, kBody);                         // wind deflector
    block(b, {1.4f, 0.5f, 0.06f}, {0, 1.1f, 3.99f}, kTrim);                        // grille
    for (float x : {-1.16f, 1.16f}) block(b, {0.04f, 0.05f, 0.9f}, {x, 1.6f, 3.3f}, kTrim);  // door handle rail
    block(b, {1.2f, 0.25f, 6.5f}, {0, 0.72f, -0.9f}, kRubber);                     // frame
    block(b, {2.3f, 2.6f, 5.9f}, {0, 2.2f, -1.05f}, kBox);                         // load box
    block(b, {2.34f, 0.12f, 5.94f}, {0, 0.95f, -1.05f}, kBody);                    // its painted skirt
    block(b, {2.34f, 0.12f, 5.94f}, {0, 3.46f, -1.05f}, kBody);                    // and roof rail
    block(b, {0.04f, 2.5f, 0.05f}, {0, 2.2f, -4.01f}, kTrim);                      // the back doors
    for (float x : {-1.17f, 1.17f}) block(b, {0.03f, 0.2f, 4.0f}, {x, 0.78f, -1.0f}, kTrim);  // side guards
    block(b, {2.34f, 0.25f, 0.15f}, {0, 0.55f, 4.02f}, kRubber);
    block(b, {2.2f, 0.15f, 0.1f}, {0, 0.5f, -4.05f}, kRubber);
    lamps(b, 0.7f, 4.0f, 4.05f, 1.8f);
    return b.build({kRim, 4, 0.55f});
}
}  // namespace

const CarSide& saloon_side() {
    // Low body: nose, bonnet, waist, boot and tail in one outline; the glasshouse (windscreen,
    // side and rear windows) under a painted roof.
    static const CarSide side{{{-2.2f, 0.3f}, {2.15f, 0.3f}, {2.25f, 0.55f}, {2.1f, 0.8f}, {0.95f, 0.93f},
                               {-1.55f, 0.97f}, {-2.15f, 0.92f}, {-2.28f, 0.6f}},
                              {{0.95f, 0.9f}, {-1.5f, 0.93f}, {-0.95f, 1.42f}, {0.15f, 1.42f}},
                              {{0.2f, 1.4f}, {-1.0f, 1.4f}, {-0.98f, 1.48f}, {0.16f, 1.48f}},
                              0.34f,
                              {1.4f, -1.35f}};
    return side;
}

const std::vector<VehicleMaker>& car_makers() {
    static const std::vector<VehicleMaker> makers{{"saloon", saloon}, {"van", van}, {"lorry", lorry}};
    return makers;
}

std::vector<VehicleModel> make_car_models() { return make_vehicles(car_makers()); }

}  // namespace engine
