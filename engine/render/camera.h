#pragma once
// Cameras. Like the usual game convention, a camera looks along its +z; the screen
// has its origin at the bottom left, in pixels of the platform's screen.
#include <vector>

#include "engine/core/object.h"

namespace vx {

struct Ray {
    Vec3 origin{0}, direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };
inline std::vector<const char*> enumNames(CameraClearFlags) { return {"SolidColor", "Depth", "Nothing"}; }

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view's height in world units
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.3f, farClipPlane = 1000.f;
    Color backgroundColor = Color::black();
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    LayerMask cullingMask;         // everything
    float depth = 0;               // lower depths draw first
    Rect rect{0, 0, 1, 1};         // viewport, fractions of the screen

    template <class V> void fields(V& v) {
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("clearFlags", clearFlags);
        v("cullingMask", cullingMask);
        v("depth", depth);
        v("rect", rect);
    }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, by depth.
    static std::vector<Camera*> allCameras();
    static void allCameras(std::vector<Camera*>& out);  // into a list kept by the caller

    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Mat4 worldToCameraMatrix() const;  // view space looks along -z
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    // `screen.z` is the distance in front of the camera, in world units.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // z of the result: the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

private:
    size_t index_ = 0;
    uint64_t order_ = 0;
};

}  // namespace vx
