/*
 * Keeps a registry of live cameras and converts points between world, viewport and screen space. A
 * camera enters the registry when constructed and leaves it when destroyed; the camera lists are
 * filtered and sorted from it on request. Conversions work out the pixel rectangle and matrices
 * afresh on each call, so a changed field or screen size counts at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/register.h"
#include "engine/platform/platform.h"

namespace vx {

VX_COMPONENT(Camera)

namespace {
std::vector<Camera*>& cameras() {
    static auto* r = new std::vector<Camera*>;
    return *r;
}
}  // namespace

Camera::Camera() {
    static uint64_t next = 0;
    order_ = next++;
    index_ = cameras().size();
    cameras().push_back(this);
}

// The last camera moves into the freed slot, so its index_ must follow it or its own removal would
// hit the wrong entry. If this camera is the last, the two assignments change nothing.
Camera::~Camera() {
    auto& r = cameras();
    r[index_] = r.back();
    r[index_]->index_ = index_;
    r.pop_back();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : cameras())
        if (!c->destroyPending() && c->isActiveAndEnabled()) out.push_back(c);
    // Equal depths keep creation order, so the result does not depend on the registry's.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order_ < b->order_;
    });
}

// The list is sorted, so of several tagged cameras the one with the lowest depth wins, then the
// oldest.
Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : allCameras())
        if (c->gameObject->CompareTag("MainCamera")) {
            best = c;
            break;
        }
    return best;
}

Rect Camera::pixelRect() const {
    const float w = (float)platform().width(), h = (float)platform().height();
    // Edges are clamped, not the size: x -0.25 with width 0.75 shows 0 to 0.5 of the screen. The
    // one-pixel minimum keeps aspect() and the viewport divisions from dividing by zero.
    const float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    const float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(1.f, (x1 - x0) * w), std::max(1.f, (y1 - y0) * h)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Mat4 camToWorld = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The z flip turns the camera's +z into the -z that glm's projections look along. The object's
    // scale is left out.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                                        nearClipPlane, farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vec2 Camera::ScreenToViewportPoint(Vec2 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1, d = v.z;
    // Half the view's height at distance d: 60 degrees at d = 10 gives about 5.77, while
    // orthographic views ignore d.
    const float halfH = orthographic ? orthographicSize : d * std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec4 view(nx * halfH * aspect(), ny * halfH, -d, 1);
    return Vec3(glm::inverse(worldToCameraMatrix()) * view);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec2 v = ScreenToViewportPoint({s.x, s.y});
    return ViewportToWorldPoint({v.x, v.y, s.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 s = ViewportToScreenPoint({v.x, v.y});
    return {s.x, s.y, v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Two depths under one pixel give the direction in both projections; in an orthographic view
    // the rays come out parallel.
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace vx
