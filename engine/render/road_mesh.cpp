#include "engine/render/road_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"

namespace engine {

namespace {
const Color kAsphalt{0.231f, 0.247f, 0.275f, 1};
const Color kPaint{0.95f, 0.95f, 0.95f, 1};
const Color kKerbWhite{0.85f, 0.85f, 0.85f, 1};
const Color kKerbRed{0.75f, 0.22f, 0.17f, 1};
const Color kFoundation{0.55f, 0.54f, 0.52f, 1};

constexpr float kPiece = 3;        // longest piece of the strip: dashes and kerb blocks
constexpr float kPaintLift = 0.03f;
constexpr float kKerbHeight = 0.12f;
constexpr float kKerbWidth = 0.7f;

// A station along the road: where it is, and its unit right-hand side scaled for the mitre.
struct Station {
    Vec3 at;
    Vec3 right;
    float s;  // distance from the start
};

// Drops repeated points, cuts long stretches into pieces, then works out each station's sideways
// vector. Fewer than two distinct points give an empty list, and so no quads.
std::vector<Station> stations(const std::vector<Vec2>& centre) {
    std::vector<Vec3> pts;
    for (const Vec2& p : centre) {
        const Vec3 v(p.x, 0, p.y);
        // Points closer than a millimetre-scale step would leave a direction that cannot be
        // normalised reliably.
        if (pts.empty() || glm::distance(pts.back(), v) > 1e-3f) pts.push_back(v);
    }
    std::vector<Vec3> fine;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // A stretch of 10 becomes 4 pieces of 2.5, so every input point stays a station.
        const int n = std::max(1, static_cast<int>(std::ceil(glm::distance(pts[i], pts[i + 1]) / kPiece)));
        for (int k = 0; k < n; ++k) fine.push_back(pts[i] + (pts[i + 1] - pts[i]) * (static_cast<float>(k) / n));
    }
    // The loop leaves out each stretch's end, since the next one starts there; the last point has
    // no next.
    if (!pts.empty()) fine.push_back(pts.back());
    std::vector<Station> out;
    if (fine.size() < 2) return out;
    auto side = [](const Vec3& dir) { return Vec3(dir.z, 0, -dir.x); };  // heading +z has right +x
    float s = 0;
    for (size_t i = 0; i < fine.size(); ++i) {
        // The clamped indices make the first and last stations use their only neighbouring piece
        // for both directions.
        const Vec3 in = glm::normalize(fine[std::max<size_t>(i, 1)] - fine[std::max<size_t>(i, 1) - 1]);
        const Vec3 out_dir = glm::normalize(fine[std::min(i + 1, fine.size() - 1)] - fine[std::min(i + 1, fine.size() - 1) - 1]);
        const Vec3 r_in = side(in), r_out = side(out_dir);
        Vec3 r = glm::normalize(r_in + r_out);
        // At a right-angle bend the dot product is 0.707, so the vector grows to 1.414. The floor
        // of 0.3 limits it to about 3.3 on very sharp bends, where the edges would otherwise shoot
        // far out.
        r /= std::max(glm::dot(r, r_in), 0.3f);  // mitre: the edges stay parallel to the centre
        if (i > 0) s += glm::distance(fine[i], fine[i - 1]);
        out.push_back({fine[i], r, s});
    }
    return out;
}

// Corners go round in order, and that order sets both the normal and the winding: swapping a and b
// with d and c turns the face over. Vertices are not shared between quads, so each keeps a flat
// normal and its own colour.
void quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& col) {
    const Vec3 n = glm::normalize(glm::cross(b - a, d - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n, {p.x * 0.1f, p.z * 0.1f}, col});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A band of the road between offsets `from` and `to` to the right of the centre, at height y,
// over the piece between stations i and i + 1.
void band(Mesh& m, const Station& a, const Station& b, float from, float to, float y, const Color& c) {
    const Vec3 up(0, y, 0);
    quad(m, a.at + a.right * from + up, b.at + b.right * from + up, b.at + b.right * to + up,
         a.at + a.right * to + up, c);
}
}  // namespace

std::shared_ptr<Mesh> make_road_mesh(const std::vector<Vec2>& centre, const RoadLook& look) {
    auto m = std::make_shared<Mesh>();
    m->name = "road";
    m->box_like = false;
    const std::vector<Station> st = stations(centre);
    const float half = look.width * 0.5f;
    const float inner = look.kerbs ? half - kKerbWidth : half;
    const Vec3 down(0, -look.depth, 0);
    // Kerbs and paint are under a pixel from afar, where the asphalt reaches the edges instead.
    const auto as = [&m](Detail d, auto&& add) {
        add();
        m->detail.resize(m->indices.size() / 3, d);
    };
    for (size_t i = 0; i + 1 < st.size(); ++i) {
        const Station &a = st[i], &b = st[i + 1];
        as(look.kerbs ? Detail::Near : Detail::Both, [&] { band(*m, a, b, -inner, inner, 0, kAsphalt); });
        if (look.kerbs) as(Detail::Far, [&] { band(*m, a, b, -half, half, 0, kAsphalt); });
        as(Detail::Both, [&] {
            // Side walls, facing out.
            const Vec3 la = a.at - a.right * half, lb = b.at - b.right * half;
            const Vec3 ra = a.at + a.right * half, rb = b.at + b.right * half;
            const Vec3 lift = look.kerbs ? Vec3(0, kKerbHeight, 0) : Vec3(0);
            quad(*m, la + down, lb + down, lb + lift, la + lift, kFoundation);
            quad(*m, rb + down, ra + down, ra + lift, rb + lift, kFoundation);
        });
        const int piece = static_cast<int>(std::floor((a.s + b.s) * 0.5f / kPiece));
        as(Detail::Near, [&] {
            if (look.kerbs) {
                const Color& kc = piece % 2 ? kKerbRed : kKerbWhite;
                band(*m, a, b, -half, -inner, kKerbHeight, kc);
                band(*m, a, b, inner, half, kKerbHeight, kc);
                // The kerbs' faces towards the road.
                const Vec3 h(0, kKerbHeight, 0);
                quad(*m, b.at - b.right * inner, a.at - a.right * inner, a.at - a.right * inner + h,
                     b.at - b.right * inner + h, kc);
                quad(*m, a.at + a.right * inner, b.at + b.right * inner, b.at + b.right * inner + h,
                     a.at + a.right * inner + h, kc);
            }
            if (look.markings) {
                const float edge = inner - 0.5f;
                band(*m, a, b, -edge - 0.2f, -edge, kPaintLift, kPaint);
                band(*m, a, b, edge, edge + 0.2f, kPaintLift, kPaint);
                if (piece % 2 == 0) band(*m, a, b, -0.15f, 0.15f, kPaintLift, kPaint);
            }
        });
    }
    return m;
}

}  // namespace engine
