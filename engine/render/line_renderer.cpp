/*
 * Turns a list of points into one quad per segment, with neighbouring quads sharing their corners
 * at the joins. Drawing copies the points, finds a unit direction for each segment, moves each
 * point sideways to a left and a right corner, then emits the quads. Offsets are made in the
 * line's own space and transformed afterwards, so the object's scale also affects the width. The
 * scratch vectors belong to the object, so one line must not be drawn from two threads at once.
 */
#include "engine/render/line_renderer.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(LineRenderer)

namespace {
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Vec2 perp(Vec2 d) { return {-d.y, d.x}; }
}  // namespace

Bounds LineRenderer::bounds() const {
    // Without points the limits below would stay infinite, so the object's origin stands in.
    if (positions.empty()) return Bounds::transformed(transform().localToWorld(), Vec3(0), Vec3(0));
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (Vec3 p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float w = std::max(startWidth, endWidth) * 0.5f;
    lo -= Vec3(w, w, 0);
    hi += Vec3(w, w, 0);
    if (useWorldSpace) return {lo, hi};
    return Bounds::transformed(transform().localToWorld(), lo, hi);
}

// The line lies in the xy plane of its space. Repeated points (a click without a
// drag gives two equal ones) are kept: they take the direction of their neighbours,
// and a line of nothing but equal points draws a square dot.
void LineRenderer::draw(QuadList& out) const {
    if (positions.size() < 2) return;
    std::vector<Vec3>& pts = pts_;
    pts.assign(positions.begin(), positions.end());
    // Closing the loop repeats the first point: three points give m = 4 and three segments.
    if (loop) pts.push_back(positions[0]);
    const size_t m = pts.size();
    const Mat4 w = useWorldSpace ? Mat4(1) : transform().localToWorld();
    auto world = [&](Vec3 p) { return Vec3(w * Vec4(p, 1)); };
    out.setState(&drawMaterial(), nullptr);

    std::vector<Vec2>& dir = dir_;
    dir.assign(m - 1, Vec2(0));
    bool anyLength = false;
    for (size_t i = 0; i + 1 < m; ++i) {
        const Vec2 d(pts[i + 1] - pts[i]);
        const float len = glm::length(d);
        // Shorter segments keep a zero direction, which marks them for filling in below and avoids
        // dividing by zero.
        if (len > 1e-6f) {
            dir[i] = d / len;
            anyLength = true;
        }
    }
    if (!anyLength) {
        const float h = startWidth * 0.5f;
        const Vec3 c = pts[0];
        const Vec3 p[4] = {world(c + Vec3(-h, -h, 0)), world(c + Vec3(h, -h, 0)), world(c + Vec3(h, h, 0)),
                           world(c + Vec3(-h, h, 0))};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        out.quad(p, uv, packColor(startColor));
        return;
    }
    // Gaps take the next known direction first, then the forward pass fills those left at the end.
    // For {0, A, 0} this pass gives {A, A, 0} and the next {A, A, A}.
    for (size_t i = dir.size() - 1; i-- > 0;)
        if (dir[i] == Vec2(0)) dir[i] = dir[i + 1];
    for (size_t i = 1; i < dir.size(); ++i)
        if (dir[i] == Vec2(0)) dir[i] = dir[i - 1];

    std::vector<Vec3>&left = left_, &right = right_;
    std::vector<uint32_t>& colors = colors_;
    left.resize(m);
    right.resize(m);
    colors.resize(m);
    for (size_t i = 0; i < m; ++i) {
        const float t = (float)i / (float)(m - 1);
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        colors[i] = packColor(mix(startColor, endColor, t));
        // The first and last points of a loop coincide, so both use the closing segment and the
        // first one, giving the seam the same mitre direction.
        const bool ends = loop && (i == 0 || i == m - 1);
        const Vec2 din = ends ? dir[m - 2] : dir[i > 0 ? i - 1 : 0];
        const Vec2 dout = ends ? dir[0] : dir[i + 1 < m ? i : m - 2];
        const Vec2 nrm = perp(din);
        // When the line doubles straight back the two directions cancel, and normalizing their sum
        // would give NaN; the plain normal is used instead.
        const Vec2 miter = glm::length(din + dout) > 1e-4f ? perp(glm::normalize(din + dout)) : nrm;
        // A sharp turn would throw the mitre far out: it is limited to twice the width.
        const float k = std::max(glm::dot(miter, nrm), 0.5f);
        // Dividing by k keeps the band's width through a bend: a right-angle turn has k of about
        // 0.707, so the corner sits 1.41 half-widths out. The limit of 0.5 takes effect for turns
        // beyond 120 degrees.
        const Vec3 off(miter * (half / k), 0);
        left[i] = world(pts[i] + off);
        right[i] = world(pts[i] - off);
    }
    for (size_t i = 0; i + 1 < m; ++i) {
        // The texture advances evenly by point index, not by distance, so short segments squeeze
        // it.
        const float u0 = (float)i / (float)(m - 1), u1 = (float)(i + 1) / (float)(m - 1);
        const Vec3 p[4] = {right[i], right[i + 1], left[i + 1], left[i]};
        const Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        const uint32_t c[4] = {colors[i], colors[i + 1], colors[i + 1], colors[i]};
        out.quad(p, uv, c);
    }
}

}  // namespace vx
