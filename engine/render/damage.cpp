/*
 * Tracks which 16-pixel cells of the window changed and cuts quads down to them. A grid goes
 * through reset, then marks, then seal, which turns the cells into runs by row; cutToDamage and
 * fillDamage read only those runs, so marks made after seal do not show until the next one.
 * Cutting happens in window pixels: each quad is projected, met with the runs its box touches, and
 * its pieces are carried back to the list's own positions.
 */
#include "engine/render/damage.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
struct Box {
    float x0, y0, x1, y1;
    // Written as a negation so that a NaN bound also counts as empty.
    bool empty() const { return !(x0 < x1 && y0 < y1); }
};

Box boxOf(const Vec2 (&s)[4]) {
    return {std::min({s[0].x, s[1].x, s[2].x, s[3].x}), std::min({s[0].y, s[1].y, s[2].y, s[3].y}),
            std::max({s[0].x, s[1].x, s[2].x, s[3].x}), std::max({s[0].y, s[1].y, s[2].y, s[3].y})};
}

}  // namespace

void DamageGrid::reset(int w, int h) {
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    // Rounds up, so a partial cell at the edge still counts: 100 pixels give 7 columns, the last 4
    // pixels wide.
    columns_ = (w_ + kCell - 1) / kCell;
    rows_ = (h_ + kCell - 1) / kCell;
    cells_.assign((size_t)columns_ * rows_, 0);
    marked_ = 0;
    runs_.clear();
    // One entry more than there are rows, all zero, so each row reads as having no runs until
    // seal.
    rowStart_.assign((size_t)rows_ + 1, 0);
}

void DamageGrid::mark(const Vec2 (&c)[4], Rect clip) {
    float x0 = clip.x, x1 = clip.x + clip.width, y0 = clip.y, y1 = clip.y + clip.height;
    const bool finite = std::all_of(std::begin(c), std::end(c), [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    // A corner that is not finite, as from a division by zero in toWindow, gives no usable box, so
    // the whole clip is damaged instead.
    if (finite) {
        // A pixel more all round: a pixel whose centre an edge only grazes is still drawn.
        const Box b = boxOf(c);
        x0 = std::max(x0, std::floor(b.x0) - 1);
        x1 = std::min(x1, std::ceil(b.x1) + 1);
        y0 = std::max(y0, std::floor(b.y0) - 1);
        y1 = std::min(y1, std::ceil(b.y1) + 1);
    }
    x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f);
    x1 = std::min(x1, (float)w_), y1 = std::min(y1, (float)h_);
    if (!(x0 < x1 && y0 < y1)) return;
    // x1 is exclusive, hence the -1: corners from 10 to 20 widen to 9 and 21 and mark cells 0 and
    // 1, while an x1 of exactly 32 stops at cell 1.
    const int cx0 = (int)x0 / kCell, cx1 = ((int)std::ceil(x1) - 1) / kCell;
    const int cy0 = (int)y0 / kCell, cy1 = ((int)std::ceil(y1) - 1) / kCell;
    for (int y = cy0; y <= cy1 && y < rows_; ++y)
        for (int x = cx0; x <= cx1 && x < columns_; ++x) {
            unsigned char& cell = cells_[(size_t)y * columns_ + x];
            // Counts a cell only the first time, so overlapping marks do not inflate marked().
            marked_ += !cell;
            cell = 1;
        }
}

// Row y owns the runs from rowStart_[y] up to rowStart_[y + 1]. Cells 0 1 1 0 1 become the runs
// {1, 3} and {4, 5}. The grid must have been reset first, since that sizes rowStart_.
void DamageGrid::seal() {
    runs_.clear();
    for (int y = 0; y < rows_; ++y) {
        rowStart_[(size_t)y] = runs_.size();
        const unsigned char* row = &cells_[(size_t)y * columns_];
        for (int x = 0; x < columns_;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns_ && row[x]) ++x;
            runs_.push_back({start, x});
        }
    }
    // Closes the last row, whose rowEnd reads this entry.
    rowStart_[(size_t)rows_] = runs_.size();
}

Rect DamageGrid::runRect(int row, const Run& run) const {
    // The last column and row may reach past the window: at width 100, the run {5, 7} covers
    // pixels 80 to 100, not 112.
    const int x0 = run.x0 * kCell, x1 = std::min(run.x1 * kCell, w_);
    const int y0 = row * kCell, y1 = std::min((row + 1) * kCell, h_);
    return {(float)x0, (float)y0, (float)(x1 - x0), (float)(y1 - y0)};
}

Vec2 DamageGrid::toWindow(const Mat4& m, const Vec3& p) {
    const Vec4 c = m * Vec4(p, 1);
    return {c.x / c.w, c.y / c.w};
}

Mat4 DamageGrid::windowMatrix(const Mat4& viewProj, Rect vp) {
    // Maps -1..1 onto the viewport: with x 100 and width 200, -1 lands on 100 and 1 on 300. It is
    // applied before the division by w, which toWindow does.
    const Mat4 toPixels = glm::scale(glm::translate(Mat4(1), Vec3(vp.x + vp.width * 0.5f, vp.y + vp.height * 0.5f, 0)),
                                     Vec3(vp.width * 0.5f, vp.height * 0.5f, 1));
    return toPixels * viewProj;
}

// The bottom row must be exactly (0, 0, 0, 1), so w stays 1. windowMatrix leaves that row as it
// was, so either matrix gives the same answer. cutToDamage does not test this itself; its pieces
// are interpolated linearly in window pixels, which only holds for such a matrix.
bool DamageGrid::affine(const Mat4& m) { return m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1; }

namespace {

// Boxes that do not touch come out with their edges crossed, which empty() reports.
Box meet(const Box& a, Rect r) {
    return {std::max(a.x0, r.x), std::max(a.y0, r.y), std::min(a.x1, r.x + r.width), std::min(a.y1, r.y + r.height)};
}

// Mixes each byte of the packed colour by itself, so the channel order does not matter. The clamp
// keeps a rounding error in the weights from spilling into the next byte.
uint32_t mixColor(const uint32_t (&c)[3], const Vec3& b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float v = b.x * (float)((c[0] >> shift) & 255) + b.y * (float)((c[1] >> shift) & 255) +
                        b.z * (float)((c[2] >> shift) & 255);
        out |= (uint32_t)std::clamp(std::lround(v), 0l, 255l) << shift;
    }
    return out;
}

// A quad upright in the window (either way round), with a texture and colour spread
// evenly over it: any piece of it is one quad again.
bool uprightAndEven(const Vertex* v, const Vec2 (&s)[4]) {
    constexpr float eps = 1e-3f;
    const auto same = [](float a, float b) { return std::abs(a - b) <= eps; };
    // The first case has edge 0-1 level, the second has it vertical, as after a quarter turn.
    const bool upright = (same(s[0].x, s[3].x) && same(s[1].x, s[2].x) && same(s[0].y, s[1].y) && same(s[2].y, s[3].y)) ||
                         (same(s[0].x, s[1].x) && same(s[2].x, s[3].x) && same(s[0].y, s[3].y) && same(s[1].y, s[2].y));
    if (!upright) return false;
    if (v[1].color != v[0].color || v[2].color != v[0].color || v[3].color != v[0].color) return false;
    // Zero when the texture coordinates form a parallelogram, so one linear mapping fits both
    // triangles. Corners (0,0), (1,0), (1,0.5), (0,1) give -0.5 in y and fail. The tolerance grows
    // with the coordinates, as their rounding error does.
    const Vec2 skew = v[0].uv + v[2].uv - v[1].uv - v[3].uv;
    const float scale = 1 + std::max({std::abs(v[0].uv.x), std::abs(v[0].uv.y), std::abs(v[2].uv.x), std::abs(v[2].uv.y)});
    return std::abs(skew.x) <= 1e-5f * scale && std::abs(skew.y) <= 1e-5f * scale;
}

// The piece `r` of an upright, even quad: its corners carried through the plane of
// the quad's first triangle.
void uprightPiece(const Vertex* v, const Vec2 (&s)[4], const Box& r, QuadList& out) {
    const Vec2 e1 = s[1] - s[0], e2 = s[2] - s[0];
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-12f) return;
    const Vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    Vec3 p[4];
    Vec2 uv[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = corners[i] - s[0];
        // Solves d = a * e1 + b * e2. For a 10 x 20 quad starting at (0, 0), the corner (5, 20)
        // gives a = -0.5 and b = 1, and so u = 0.5, v = 1 on a texture spread from 0 to 1.
        const float a = (d.x * e2.y - d.y * e2.x) / det, b = (e1.x * d.y - e1.y * d.x) / det;
        p[i] = v[0].pos + a * (v[1].pos - v[0].pos) + b * (v[2].pos - v[0].pos);
        uv[i] = v[0].uv + a * (v[1].uv - v[0].uv) + b * (v[2].uv - v[0].uv);
    }
    out.quad(p, uv, v[0].color);
}

// The piece `r` of the triangle (a, b, c) of a quad, cut as a polygon; each of its
// triangles is written as a quad whose last corner repeats.
void trianglePiece(const Vertex* v, const Vec2 (&s)[4], int a, int b, int c, const Box& r, QuadList& out) {
    struct Corner {
        Vec2 s;
        Vec3 w;  // weights of a, b and c
    };
    // Each of the four cuts adds at most one corner to a convex polygon, so a triangle ends with 7
    // at most and the arrays have room.
    Corner poly[10] = {{s[a], {1, 0, 0}}, {s[b], {0, 1, 0}}, {s[c], {0, 0, 1}}}, next[10];
    int n = 3;
    // Keeps the side of each edge of `r` where the rectangle is.
    const auto cut = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Corner& p = poly[i];
            const Corner& q = poly[(i + 1) % n];
            const bool pin = inside(p.s), qin = inside(q.s);
            if (pin) next[m++] = p;
            // The edge crosses the line only when its ends lie on different sides, so the divisor
            // in cross is not zero.
            if (pin != qin) {
                const float t = cross(p.s, q.s);
                next[m++] = {p.s + t * (q.s - p.s), p.w + t * (q.w - p.w)};
            }
        }
        n = m;
        std::copy(next, next + n, poly);
    };
    cut([&](Vec2 p) { return p.x >= r.x0; }, [&](Vec2 p, Vec2 q) { return (r.x0 - p.x) / (q.x - p.x); });
    cut([&](Vec2 p) { return p.x <= r.x1; }, [&](Vec2 p, Vec2 q) { return (r.x1 - p.x) / (q.x - p.x); });
    cut([&](Vec2 p) { return p.y >= r.y0; }, [&](Vec2 p, Vec2 q) { return (r.y0 - p.y) / (q.y - p.y); });
    cut([&](Vec2 p) { return p.y <= r.y1; }, [&](Vec2 p, Vec2 q) { return (r.y1 - p.y) / (q.y - p.y); });
    if (n < 3) return;
    const uint32_t colors[3] = {v[a].color, v[b].color, v[c].color};
    const auto at = [&](const Corner& k, Vec3& p, Vec2& uv, uint32_t& color) {
        p = k.w.x * v[a].pos + k.w.y * v[b].pos + k.w.z * v[c].pos;
        uv = k.w.x * v[a].uv + k.w.y * v[b].uv + k.w.z * v[c].uv;
        color = mixColor(colors, k.w);
    };
    // A fan around the first corner: five corners give three triangles. The repeated corner leaves
    // the second half of each quad without area.
    for (int i = 1; i + 1 < n; ++i) {
        Vec3 p[4];
        Vec2 uv[4];
        uint32_t col[4];
        at(poly[0], p[0], uv[0], col[0]);
        at(poly[i], p[1], uv[1], col[1]);
        at(poly[i + 1], p[2], uv[2], col[2]);
        p[3] = p[2], uv[3] = uv[2], col[3] = col[2];
        out.quad(p, uv, col);
    }
}

}  // namespace

// The damage must be sealed first. The cost is added to, not reset, so one CutCost can sum several
// lists. A 32 x 32 even quad over one damaged cell costs 1024 pixels whole and 256 cut, with two
// triangles either way, so pieces pay.
void cutToDamage(const QuadList& in, const Mat4& toWindow, const DamageGrid& damage, QuadList* out, CutCost& cost) {
    const size_t before = out ? out->quadCount() : 0;
    size_t guessed = 0;  // pieces counted, not cut
    for (const QuadBatch& b : in.batches) {
        if (out) {
            out->setState(b.material, b.texture);
            out->setClip(b.clipped, b.clip);
            out->setRepeat(b.repeat);
        }
        const size_t end = std::min<size_t>((size_t)b.firstQuad + b.quadCount, in.vertices.size() / 4);
        for (size_t q = b.firstQuad; q < end; ++q) {
            const Vertex* v = &in.vertices[q * 4];
            Vec2 s[4];
            for (int i = 0; i < 4; ++i) s[i] = DamageGrid::toWindow(toWindow, v[i].pos);
            const Box box = boxOf(s);
            // Skips quads without area; the sum turns non-finite if one of its bounds is.
            if (box.empty() || !std::isfinite(box.x0 + box.x1 + box.y0 + box.y1)) continue;
            const Box shown = meet(box, {0, 0, (float)damage.width(), (float)damage.height()});
            if (!shown.empty()) cost.wholePixels += (double)(shown.x1 - shown.x0) * (shown.y1 - shown.y0);
            cost.wholeTriangles += 2;
            const int r0 = std::max(0, (int)std::floor(box.y0 / DamageGrid::kCell));
            // A box ending exactly on a row's edge also visits the next row, where the piece comes
            // out empty and is skipped.
            const int r1 = std::min(damage.rows() - 1, (int)std::floor(box.y1 / DamageGrid::kCell));
            const bool even = uprightAndEven(v, s);
            // Runs do not join across rows, so an even quad 100 pixels high from y = 0, over full
            // damage, becomes 7 pieces.
            for (int row = r0; row <= r1; ++row)
                for (const DamageGrid::Run* run = damage.rowBegin(row); run != damage.rowEnd(row); ++run) {
                    const Box piece = meet(box, damage.runRect(row, *run));
                    if (piece.empty()) continue;
                    cost.piecePixels += (double)(piece.x1 - piece.x0) * (piece.y1 - piece.y0);
                    if (!out) {
                        guessed += even ? 1 : 2;
                    } else if (piece.x0 == box.x0 && piece.y0 == box.y0 && piece.x1 == box.x1 && piece.y1 == box.y1) {
                        // All of it lies in the run: the quad as it is.
                        const Vec3 p[4] = {v[0].pos, v[1].pos, v[2].pos, v[3].pos};
                        const Vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[3].uv};
                        const uint32_t col[4] = {v[0].color, v[1].color, v[2].color, v[3].color};
                        out->quad(p, uv, col);
                    } else if (even) {
                        uprightPiece(v, s, piece, *out);
                    } else {
                        trianglePiece(v, s, 0, 1, 2, piece, *out);
                        trianglePiece(v, s, 0, 2, 3, piece, *out);
                    }
                }
        }
    }
    // Only quads added by this call count, two triangles each, so what `out` held before does not
    // matter.
    cost.pieceTriangles += 2.0 * (double)((out ? out->quadCount() - before : 0) + guessed);
}

void fillDamage(const DamageGrid& damage, Rect within, Color color, QuadList& out) {
    // Sets all the state afresh, since `out` may still carry that of an earlier batch.
    out.setState(nullptr, nullptr);
    out.setClip(false, {});
    out.setRepeat(false);
    color.a = 1;
    const uint32_t c = packColor(color);
    for (int row = 0; row < damage.rows(); ++row)
        for (const DamageGrid::Run* run = damage.rowBegin(row); run != damage.rowEnd(row); ++run) {
            const Box piece = meet({within.x, within.y, within.x + within.width, within.y + within.height},
                                   damage.runRect(row, *run));
            if (!piece.empty())
                out.rect(Mat4(1), {piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0}, {0, 0, 1, 1}, c);
        }
}

}  // namespace vx
