#pragma once
// What a frame changes in the window, as a grid of cells, and the quads of a list cut
// down to those cells. Over a back buffer that still holds the last frame, a frame
// where a few things moved is drawn again only where they were and where they are:
// snow over a still room costs the flakes, not the room.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/quad_list.h"

namespace vx {

class DamageGrid {
public:
    static constexpr int kCell = 16;  // pixels a side

    // Nothing damaged, in a window of w x h pixels.
    void reset(int w, int h);
    // Damages the cells under the box of `corners` (window pixels, bottom-left origin)
    // widened by a pixel, within `clip`.
    void mark(const Vec2 (&corners)[4], Rect clip);
    int marked() const { return marked_; }
    int cells() const { return (int)cells_.size(); }
    // Gathers the damaged cells into runs along each row: rectangles that never overlap,
    // so nothing cut to them is drawn twice. Call after the last mark.
    void seal();

    // Rectangles (window pixels) of the damaged runs.
    struct Run {
        int x0, x1;  // cells, x1 past the last
    };
    int rows() const { return rows_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // The runs of row `r`, left to right.
    const Run* rowBegin(int r) const { return runs_.data() + rowStart_[(size_t)r]; }
    const Run* rowEnd(int r) const { return runs_.data() + rowStart_[(size_t)r + 1]; }
    Rect runRect(int row, const Run& run) const;

    // The window pixel a position lands on, through `toWindow` (see windowMatrix).
    static Vec2 toWindow(const Mat4& toWindow, const Vec3& p);
    // A list drawn with `viewProj` into viewport `vp`: from its positions to window pixels.
    static Mat4 windowMatrix(const Mat4& viewProj, Rect vp);
    // Whether `m` (a view-projection, or the window matrix made of one) keeps straight
    // lines' proportions (orthographic), so a quad's piece may be cut in window pixels
    // and carry its texture with it.
    static bool affine(const Mat4& m);

private:
    int w_ = 0, h_ = 0, columns_ = 0, rows_ = 0, marked_ = 0;
    std::vector<unsigned char> cells_;
    std::vector<Run> runs_;
    std::vector<size_t> rowStart_;
};

// What drawing a list whole and drawing its pieces cost the rasteriser: pixels (of the
// quads' boxes in the window) and triangles, summed over the lists cut.
struct CutCost {
    double wholePixels = 0, piecePixels = 0;
    double wholeTriangles = 0, pieceTriangles = 0;
    // Pieces pay when they shade fewer pixels than they add triangles for: on the
    // software rasteriser a triangle (set up, binned, and here cut) costs about as
    // much as shading a thousand pixels.
    static constexpr double kPixelsPerTriangle = 1000;
    bool piecesPay() const {
        return piecePixels + kPixelsPerTriangle * pieceTriangles < wholePixels + kPixelsPerTriangle * wholeTriangles;
    }
};

// Appends to `out` the pieces of `in`'s quads that lie in the damaged cells, batch by
// batch in the same order and state (batches left with no piece are dropped). Each
// piece samples its texture and colour as the whole quad would there. Without `out`
// it only sums the cost, counting the fewest pieces each quad would give: a quick look
// at whether cutting pays before anything is cut.
void cutToDamage(const QuadList& in, const Mat4& toWindow, const DamageGrid& damage, QuadList* out, CutCost& cost);

// Quads in `color` over the damaged cells within `within` (window pixels): a clear of
// only those cells, drawn with a pixel matrix over the window.
void fillDamage(const DamageGrid& damage, Rect within, Color color, QuadList& out);

}  // namespace vx
