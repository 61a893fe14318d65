#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle.
//
// Units are canvas pixels with y up. The anchors are fractions of the parent's
// rectangle; the element's size is the anchors' span plus `sizeDelta`, and its
// pivot sits at the anchors' reference point (the pivot's place between the two
// anchors) plus `anchoredPosition`. A root canvas is the screen's rectangle.
//
// The object's Transform stays the element's place in the hierarchy: its rotation
// and scale turn and scale the rectangle about the pivot, and layout writes the
// pivot's place into its localPosition (z is left alone). Moving the Transform (code
// setting localPosition, a body under a world-space canvas) moves the element: the
// move is folded into anchoredPosition at the next layout.
#include "engine/core/object.h"

namespace vx {

class Camera;
class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    template <class V> void fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta);
    }

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // The lower-left and upper-right corners' distances from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Fills the parent's rectangle, inset by the offsets.
    void stretch(Vec2 offsetMin = Vec2(0), Vec2 offsetMax = Vec2(0));
    // Sets the size along one axis (0 x, 1 y) as the anchors now are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // In the element's own space: the pivot is at the origin.
    Rect rect() const;
    Vec2 size() const;
    // The rectangle's corners (counter-clockwise from the bottom left) in world space:
    // screen pixels under an overlay canvas, world units under a world-space canvas.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // The smallest screen rectangle holding the element.
    Rect screenRect() const;

    // The root canvas this element is laid out in (null outside every canvas).
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // ---- used by layout ----
    // The rectangle for a parent's rectangle (in the parent's own space).
    Rect rectIn(Rect parentRect) const;
    // For an element under a parent rectangle: folds a move of the Transform into
    // anchoredPosition, then puts the pivot where the anchors say.
    void placeIn(Rect parentRect);
    // This element's space to the space its canvas is drawn in (screen pixels for
    // overlays, the world for world-space canvases), after laying out its ancestors.
    Mat4 localToCanvasWorld() const;

private:
    Rect parentRectNow() const;
    Vec2 anchorReference(Rect parentRect) const;
    void syncChain() const;

    Vec2 anchoredPosition_{0, 0};
    Vec2 written_{0, 0};             // the localPosition layout wrote last
    const GameObject* writtenUnder_ = nullptr;  // the parent it was written under
    bool synced_ = false;
};

// Screen points and element rectangles. `cam` may be null: the element's canvas
// decides (overlays need none; a world-space canvas uses its camera).
namespace RectTransformUtility {
bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screenPoint, const Camera* cam = nullptr);
// The point in the element's own space (pivot at the origin) under the screen
// point; false when the screen point does not reach the element's plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screenPoint, const Camera* cam, Vec2& localPoint);
}  // namespace RectTransformUtility

// The local point of a screen point on the plane z = 0 of `localToWorld`, for a
// camera's ray (world-space canvases) or straight into the screen (`cam` null).
bool screenToPlane(const Mat4& localToWorld, Vec2 screenPoint, const Camera* cam, Vec2& local);
// A Transform's own matrix (position, rotation, scale).
Mat4 localMatrix(const Transform& t);

}  // namespace vx
