// Drawing a frame in part: the window's damaged cells, and quads cut down to them.
// Every pixel of a quad inside the damage must be covered by exactly one piece and
// sample the texture where the whole quad would; nothing outside the damage may be.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/damage.h"

using namespace vx;

namespace {

constexpr int kW = 96, kH = 64;

// The triangle (a, b, c) holds point p: its weights, or none.
bool inside(Vec2 a, Vec2 b, Vec2 c, Vec2 p, Vec3& w) {
    const float det = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(det) < 1e-9f) return false;
    w.y = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / det;
    w.z = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / det;
    w.x = 1 - w.y - w.z;
    return w.x >= 0 && w.y >= 0 && w.z >= 0;
}

// How many triangles of `list` (each quad as the device draws it: 0-1-2 and 0-2-3)
// hold p, and the uv and colour of the last one that does.
int covering(const QuadList& list, Vec2 p, Vec2& uv, uint32_t& color) {
    int n = 0;
    for (size_t q = 0; q < list.vertices.size() / 4; ++q) {
        const Vertex* v = &list.vertices[q * 4];
        for (auto [i, j, k] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
            Vec3 w;
            if (!inside(Vec2(v[i].pos), Vec2(v[j].pos), Vec2(v[k].pos), p, w)) continue;
            ++n;
            uv = w.x * v[i].uv + w.y * v[j].uv + w.z * v[k].uv;
            color = v[i].color;  // the cases below give a quad one colour
        }
    }
    return n;
}

}  // namespace

TEST(DamageGrid, MarksTheCellsUnderABoxAndAPixelRoundItWithinTheClip) {
    DamageGrid d;
    d.reset(kW, kH);  // 6 x 4 cells
    EXPECT_EQ(d.cells(), 24);
    const Vec2 inCell[4] = {{20, 20}, {26, 20}, {26, 26}, {20, 26}};
    d.mark(inCell, {0, 0, kW, kH});
    EXPECT_EQ(d.marked(), 1);
    // An edge on a cell's border takes the neighbour too, by the pixel's margin.
    const Vec2 onBorder[4] = {{40, 40}, {47.5f, 40}, {47.5f, 47}, {40, 47}};
    d.mark(onBorder, {0, 0, kW, kH});
    EXPECT_EQ(d.marked(), 3);
    // Past the clip nothing is marked; a corner that is not a number marks all the clip.
    const Vec2 outside[4] = {{80, 0}, {90, 0}, {90, 10}, {80, 10}};
    d.mark(outside, {0, 0, 64, kH});
    EXPECT_EQ(d.marked(), 3);
    const Vec2 broken[4] = {{NAN, 0}, {1, 0}, {1, 1}, {0, 1}};
    d.mark(broken, {0, 48, 16, 16});
    EXPECT_EQ(d.marked(), 4);
    d.seal();
    int runs = 0;
    for (int r = 0; r < d.rows(); ++r)
        for (auto* run = d.rowBegin(r); run != d.rowEnd(r); ++run) {
            ++runs;
            const Rect px = d.runRect(r, *run);
            EXPECT_EQ(px.height, 16);
            EXPECT_LE(px.x + px.width, kW);
        }
    EXPECT_EQ(runs, 3);  // the two cells side by side are one run
}

TEST(DamageGrid, PiecesCoverTheDamagedPixelsOfEachQuadOnceWithItsTexture) {
    struct Case {
        const char* what;
        Vec2 corners[4];
        Vec2 uv[4];
    };
    const Vec2 up[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto turned = [](float deg) {
        Case c{"turned", {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        const float a = glm::radians(deg);
        const Vec2 centre(47.3f, 31.6f);
        const Vec2 half[4] = {{-30, -18}, {30, -18}, {30, 18}, {-30, 18}};
        for (int i = 0; i < 4; ++i)
            c.corners[i] = centre + Vec2(half[i].x * std::cos(a) - half[i].y * std::sin(a),
                                         half[i].x * std::sin(a) + half[i].y * std::cos(a));
        return c;
    };
    Case cases[] = {
        {"upright", {{5.3f, 3.7f}, {70.6f, 3.7f}, {70.6f, 50.2f}, {5.3f, 50.2f}}, {}},
        {"mirrored, a texture wrapping thrice", {{70.6f, 3.7f}, {5.3f, 3.7f}, {5.3f, 50.2f}, {70.6f, 50.2f}},
         {{0, 0}, {3, 0}, {3, 3}, {0, 3}}},
        {"upright, corners from the top left", {{5.3f, 50.2f}, {5.3f, 3.7f}, {70.6f, 3.7f}, {70.6f, 50.2f}}, {}},
        turned(31),
        turned(90.4f),
    };
    for (Case& c : cases)
        if (c.uv[2] == Vec2(0)) std::copy(up, up + 4, c.uv);

    // Damage in a few cells, some of them side by side, some only touching a quad.
    DamageGrid d;
    d.reset(kW, kH);
    for (Vec2 at : {Vec2{8, 8}, Vec2{24, 8}, Vec2{56, 40}, Vec2{88, 56}, Vec2{40, 24}}) {
        const Vec2 dot[4] = {at, at + Vec2(1, 0), at + Vec2(1, 1), at + Vec2(0, 1)};
        d.mark(dot, {0, 0, kW, kH});
    }
    d.seal();
    const auto damaged = [&](Vec2 p) {
        const int row = (int)p.y / DamageGrid::kCell;
        for (auto* run = d.rowBegin(row); run != d.rowEnd(row); ++run)
            if (d.runRect(row, *run).contains(p)) return true;
        return false;
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuadList whole, pieces;
        const Vec3 p[4] = {Vec3(c.corners[0], 0), Vec3(c.corners[1], 0), Vec3(c.corners[2], 0), Vec3(c.corners[3], 0)};
        whole.setState(nullptr, nullptr);
        whole.quad(p, c.uv, 0xff3366ccu);
        CutCost look, cost;
        cutToDamage(whole, Mat4(1), d, nullptr, look);
        cutToDamage(whole, Mat4(1), d, &pieces, cost);
        EXPECT_LT(cost.piecePixels, cost.wholePixels);
        // The look counts no more pieces than the cut makes, over the same pixels.
        EXPECT_LE(look.pieceTriangles, cost.pieceTriangles);
        EXPECT_EQ(look.piecePixels, cost.piecePixels);
        ASSERT_FALSE(pieces.batches.empty());
        int checked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Just off the pixel's centre: a centre on an edge two triangles share
                // (a diagonal) then falls in one of them, as the rasteriser's rule makes it.
                const Vec2 px(x + 0.5f + 1.3e-4f, y + 0.5f + 0.7e-4f);
                Vec2 wantUv, gotUv;
                uint32_t wantColor = 0, gotColor = 0;
                const bool inQuad = covering(whole, px, wantUv, wantColor) > 0;
                const int n = covering(pieces, px, gotUv, gotColor);
                ASSERT_EQ(n, inQuad && damaged(px) ? 1 : 0) << "pixel " << x << "," << y;
                if (n != 1) continue;
                ++checked;
                EXPECT_NEAR(gotUv.x, wantUv.x, 1e-4f) << "pixel " << x << "," << y;
                EXPECT_NEAR(gotUv.y, wantUv.y, 1e-4f) << "pixel " << x << "," << y;
                EXPECT_EQ(gotColor, wantColor);
            }
        EXPECT_GT(checked, 256);
    }
}

TEST(DamageGrid, AFillClearsOnlyTheDamageInsideItsRectangle) {
    DamageGrid d;
    d.reset(kW, kH);
    const Vec2 box[4] = {{10, 10}, {40, 10}, {40, 20}, {10, 20}};
    d.mark(box, {0, 0, kW, kH});
    d.seal();
    QuadList fill;
    fillDamage(d, {0, 0, 24, kH}, Color(1, 0, 0, 0.5f), fill);
    ASSERT_EQ(fill.quadCount(), 2u);  // the run of two rows, each cut at x = 24
    Vec2 uv;
    uint32_t color = 0;
    EXPECT_EQ(covering(fill, {20.5f, 30.5f}, uv, color), 1);
    EXPECT_EQ(color, packColor(Color(1, 0, 0, 1)));  // a clear is opaque
    EXPECT_EQ(covering(fill, {30.5f, 10.5f}, uv, color), 0);
    EXPECT_EQ(covering(fill, {10.5f, 40.5f}, uv, color), 0);
}
