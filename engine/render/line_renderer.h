#pragma once
// A thick polyline through a list of points, with mitred joins, its width and colour
// running from the first point to the last.
#include <vector>

#include "engine/render/renderer.h"

namespace vx {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // else the points are in the object's space
    bool loop = false;          // joins the last point to the first
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    template <class V> void fields(V& v) {
        v("positions", positions);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        rendererFields(v);
    }

    int positionCount() const { return (int)positions.size(); }
    void setPositionCount(int n) { positions.resize((size_t)std::max(0, n), positions.empty() ? Vec3(0) : positions.back()); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions[(size_t)i] = p;
    }
    Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[(size_t)i] : Vec3(0); }
    void SetPositions(const std::vector<Vec3>& p) { positions = p; }
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColor(Color c) { startColor = endColor = c; }

    Bounds bounds() const override;

private:
    void draw(QuadList& out) const override;
    // The corners worked out each frame, kept so that drawing allocates nothing once
    // they have grown to the line's length.
    mutable std::vector<Vec3> pts_, left_, right_;
    mutable std::vector<Vec2> dir_;
    mutable std::vector<uint32_t> colors_;
};

}  // namespace vx
