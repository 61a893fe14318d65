/*
 * Turns anchors, pivot and sizeDelta into rectangles, and writes the resulting pivot places into
 * the objects' Transforms. Sizes are computed on demand by recursing up through the parents, while
 * positions are brought up to date by syncChain, which the position and matrix queries call first.
 * anchoredPosition_ and localPosition describe the same place, so written_ remembers the last
 * layout result and lets outside moves be told apart from it. Pointer tests go the other way,
 * casting a screen point onto the element's plane.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/register.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_cast.h"

namespace vx {

VX_COMPONENT(RectTransform)

Mat4 localMatrix(const Transform& t) {
    // Applied right to left: scale, then rotation, then translation, so the pivot at the origin
    // lands exactly on localPosition.
    return glm::translate(Mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation) * glm::scale(Mat4(1), t.localScale);
}

namespace {
Canvas* ownRootCanvas(const GameObject* g) {
    Canvas* c = findComponent<Canvas>(g);
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? findComponent<RectTransform>(p->gameObject) : nullptr;
}

Canvas* RectTransform::canvas() const {
    // Walks to the top and lets later matches overwrite earlier ones, so nested canvases resolve
    // to the outermost one that is active and enabled.
    Canvas* found = nullptr;
    for (const GameObject* g = gameObject; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
        if (auto* c = findComponent<Canvas>(g); c && c->isActiveAndEnabled()) found = c;
    return found;
}

Rect RectTransform::rectIn(Rect parent) const {
    // With a parent 800 wide, anchors 0 to 1 and sizeDelta -20, the width is 780; a pivot of 0.5
    // then puts the left edge at -390.
    const Vec2 size = (anchorMax - anchorMin) * Vec2(parent.width, parent.height) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRectNow() const {
    // A root canvas has no parent rectangle to lay out in, so an empty one is returned and its
    // size is sizeDelta alone. The screen fit runs first so that sizes derived from it are
    // current.
    if (Canvas* c = ownRootCanvas(gameObject)) {
        if (!c->worldSpace()) c->fitScreen();
        return {};
    }
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const { return rectIn(parentRectNow()); }

Vec2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Vec2 RectTransform::anchorReference(Rect parent) const {
    // Interpolates between the two anchor points by the pivot: anchors at 0 and 200 with pivot
    // 0.25 give 50.
    const Vec2 lo = Vec2(parent.x, parent.y) + anchorMin * Vec2(parent.width, parent.height);
    const Vec2 hi = Vec2(parent.x, parent.y) + anchorMax * Vec2(parent.width, parent.height);
    return lo + (hi - lo) * pivot;
}

void RectTransform::placeIn(Rect parent) {
    // Needs a parent Transform, which syncChain ensures by checking parentRect() first. On the
    // first layout neither branch below runs, so the stored anchoredPosition wins over whatever
    // localPosition held.
    Vec3& lp = gameObject->transform.localPosition;
    const GameObject* under = transform().parent()->gameObject;
    const Vec2 ref = anchorReference(parent);
    // With the reference at 50 and anchoredPosition 10, layout writes 60. If code then sets
    // localPosition to 65, the difference of 5 makes anchoredPosition 15 and the element stays at
    // 65. Under a new parent the old difference means nothing, so the offset is taken afresh from
    // that parent's reference.
    if (synced_ && under != writtenUnder_) anchoredPosition_ = Vec2(lp) - ref;  // re-parented where it stands
    else if (synced_) anchoredPosition_ += Vec2(lp) - written_;             // moved by code or a body
    lp.x = ref.x + anchoredPosition_.x;
    lp.y = ref.y + anchoredPosition_.y;
    written_ = Vec2(lp);
    writtenUnder_ = under;
    synced_ = true;
}

void RectTransform::syncChain() const {
    // Collected from the element upwards and then walked backwards, so ancestors are placed before
    // their children.
    std::vector<RectTransform*> chain;
    for (auto* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
    // A root canvas places itself; an element outside every rectangle keeps its Transform.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->parentRect() && !ownRootCanvas((*it)->gameObject)) (*it)->placeIn((*it)->parentRectNow());
}

Vec2 RectTransform::anchoredPosition() const {
    syncChain();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // The first pass folds in a pending Transform move; otherwise the second would add that move
    // on top of p. The second writes the new place into localPosition.
    syncChain();
    anchoredPosition_ = p;
    syncChain();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vec2(1) - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    // offsetMin() syncs the chain, so anchoredPosition_ is current when it is read below.
    // Shrinking the size by d while shifting the pivot by d * (1 - pivot) leaves the upper-right
    // corner where it was.
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    setAnchoredPosition(anchoredPosition_ + d * (Vec2(1) - pivot));
}

void RectTransform::setOffsetMax(Vec2 v) {
    // The mirror case: growing by d and shifting by d * pivot keeps the lower-left corner fixed.
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    setAnchoredPosition(anchoredPosition_ + d * pivot);
}

void RectTransform::stretch(Vec2 lo, Vec2 hi) {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    setOffsetMin(lo);
    setOffsetMax(hi);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = parentRectNow();
    const float parentSize = axis == 0 ? p.width : p.height;
    // The anchors already supply part of the size: in a parent 200 wide with anchors 0.25 and 0.75
    // they span 100, so a size of 150 needs a sizeDelta of 50.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

Mat4 RectTransform::localToCanvasWorld() const {
    syncChain();
    Canvas* c = canvas();
    if (!c || c->worldSpace()) return transform().localToWorld();
    // An overlay ignores whatever its canvas stands under.
    return c->rootMatrix() * c->transform().worldToLocal() * transform().localToWorld();
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Mat4 m = localToCanvasWorld();
    const Rect r = rect();
    const Vec2 p[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(p[i], 0, 1));
}

Rect RectTransform::screenRect() const {
    Vec3 w[4];
    GetWorldCorners(w);
    Canvas* c = canvas();
    Camera* cam = c ? c->eventCamera() : nullptr;
    // Starts inverted so the first corner sets both bounds; taking all four corners covers rotated
    // elements too.
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (auto& p : w) {
        const Vec2 s = cam ? Vec2(cam->WorldToScreenPoint(p)) : Vec2(p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool screenToPlane(const Mat4& localToWorld, Vec2 screen, const Camera* cam, Vec2& local) {
    Ray ray;
    if (cam) ray = cam->ScreenPointToRay(screen);
    else ray = {Vec3(screen, -1e4f), Vec3(0, 0, 1)};
    // The ray is moved into local space, where the plane is z = 0. The direction has w = 0, so
    // translation does not affect it. An origin at z = -10000 with direction z = 1 meets the plane
    // at t = 10000.
    const Mat4 inv = glm::inverse(localToWorld);
    const Vec3 o = Vec3(inv * Vec4(ray.origin, 1));
    const Vec3 d = Vec3(inv * Vec4(ray.direction, 0));
    if (std::fabs(d.z) < 1e-8f) return false;  // seen edge-on
    const float t = -o.z / d.z;
    if (t < 0) return false;  // behind the camera
    local = Vec2(o + d * t);
    return true;
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& local) {
    if (!cam)
        if (Canvas* c = rt.canvas()) cam = c->eventCamera();
    return screenToPlane(rt.localToCanvasWorld(), screen, cam, local);
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera* cam) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, cam, local) && rt.rect().contains(local);
}

}  // namespace RectTransformUtility

}  // namespace vx
