// Pointer events on 2D colliders: the mouse, or the first touch, through the main camera.
//
// The collider under the pointer is the nearest to the camera (the smallest z of
// its object); between equals, the newer one. Enter, Over (every frame, the first one
// included) and Exit follow the pointer. Down goes to the collider under the
// pointer; Drag then goes to it every later frame the button stays held, wherever
// the pointer is; Up goes to it on release, and UpAsButton too when the release is
// over it. A pointer over an interface element reaches no collider.
#include "engine/input/input.h"
#include "engine/physics2d/box2d_util.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_system.h"

namespace vx {

namespace {

void tell(Collider2D& c, void (Component::*callback)()) {
    forEachListener(c, false, [&](Component& x) {
        if (!c.destroyed()) (x.*callback)();
    });
}

}  // namespace

void Physics2DSystem::pointerEvents() {
    Input& in = Engine::current().input;
    std::optional<Vec2> screen;
    for (auto& t : in.touches())
        if (t.fingerId == 0) screen = t.position;
    if (!screen && in.mousePresent) screen = in.mousePosition();

    Collider2D* hit = nullptr;
    if (screen && !(pointerOverUi && pointerOverUi(*screen))) {
        auto world = Physics2D::screenToWorld ? Physics2D::screenToWorld(*screen) : Physics2D::defaultScreenToWorld(*screen);
        underPointer_.clear();
        if (world) Physics2D::OverlapPointAll(*world, underPointer_, Physics2D::DefaultRaycastLayers);
        for (auto* c : underPointer_) {
            float z = c->transform().position().z, best = hit ? hit->transform().position().z : 0;
            if (!hit || z < best || (z == best && c->id_ > hit->id_)) hit = c;
        }
    }
    if (Collider2D* old = hovered_.get(); old != hit) {
        hovered_ = hit;
        if (old) tell(*old, &Component::OnMouseExit);
        if (hit) tell(*hit, &Component::OnMouseEnter);
    }
    if (Collider2D* h = hovered_.get()) tell(*h, &Component::OnMouseOver);

    if (in.GetMouseButtonDown(0)) {
        pressed_ = hovered_;
        if (Collider2D* p = pressed_.get()) tell(*p, &Component::OnMouseDown);
    } else if (in.GetMouseButton(0)) {
        if (Collider2D* p = pressed_.get()) tell(*p, &Component::OnMouseDrag);
    }
    if (in.GetMouseButtonUp(0)) {
        if (Collider2D* p = pressed_.get()) {
            pressed_.reset();
            tell(*p, &Component::OnMouseUp);
            if (hovered_ == p) tell(*p, &Component::OnMouseUpAsButton);
        }
    }
}

}  // namespace vx
