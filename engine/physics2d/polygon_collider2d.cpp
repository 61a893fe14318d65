/*
 * Turns an outline of points into convex pieces for a ShapeSink. buildShapes moves and scales the
 * points, drops near-duplicates and makes the winding counter-clockwise, in that order, because
 * the convexity and ear tests both read a left turn as positive. A small convex outline goes out
 * whole; other outlines go through triangulate.
 */
#include "engine/physics2d/polygon_collider2d.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, the last point wrapping to the first; positive when counter-clockwise. The default
// square adds 0.5 four times and gives 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Counter-clockwise outline.
bool convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) { return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0; }

// Ear clipping of a counter-clockwise outline; stops at what it cannot cut (a crossing outline).
template <class F>
void triangulate(std::vector<Vec2> p, F&& emit) {
    while (p.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < p.size() && !cut; ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vec2 a = p[ia], b = p[i], c = p[ic];
            // A reflex or straight corner cannot be an ear.
            if (cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (size_t j = 0; j < p.size() && ear; ++j)
                if (j != ia && j != i && j != ic && inside(p[j], a, b, c)) ear = false;
            if (!ear) continue;
            emit(a, b, c);
            p.erase(p.begin() + (long)i);
            cut = true;
        }
        // Without this, a full pass that cuts nothing would repeat for ever.
        if (!cut) return;
    }
    if (p.size() == 3) emit(p[0], p[1], p[2]);
}

}  // namespace

void PolygonCollider2D::buildShapes(ShapeSink& sink) const {
    std::vector<Vec2> p;
    for (Vec2 q : points_) {
        q = (q + offset()) * sink.scale;
        if (p.empty() || glm::distance(p.back(), q) > 1e-4f) p.push_back(q);
    }
    while (p.size() > 1 && glm::distance(p.back(), p.front()) <= 1e-4f) p.pop_back();
    if (p.size() < 3) return;
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    // Eight is Box2D's usual limit on polygon vertices; near-duplicates are already gone from the
    // count.
    if (p.size() <= 8 && convex(p)) {
        sink.polygon(p);
        return;
    }
    triangulate(std::move(p), [&](Vec2 a, Vec2 b, Vec2 c) {
        Vec2 tri[3] = {a, b, c};
        sink.polygon(tri);
    });
}

VX_COMPONENT(PolygonCollider2D)

}  // namespace vx
