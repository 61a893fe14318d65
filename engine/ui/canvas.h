#pragma once
// The root of an interface: every element under it is laid out in its rectangle.
//
// An overlay canvas is the screen (its size is the screen's, divided by the
// CanvasScaler's factor) and draws over every camera's picture. A world-space
// canvas has the size its RectTransform gives and stands in the world where its
// Transform puts it (a scale of 0.01 makes 100 canvas pixels one world unit); it is
// drawn through its camera, under every overlay. Canvases draw in `sortingOrder`
// (lower first), and among equals in the order they were made.
#include "engine/core/object.h"

namespace vx {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
inline std::vector<const char*> enumNames(RenderMode) { return {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}; }

class Canvas : public Component {
public:
    // A camera-space canvas is laid out and drawn as an overlay, in the band of the
    // world-space canvases.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;  // world-space canvases; the main camera when empty

    template <class V> void fields(V& v) {
        v("renderMode", renderMode);
        v("sortingOrder", sortingOrder);
        v("worldCamera", worldCamera);
    }

    Canvas();
    ~Canvas() override;
    void Awake() override;
    // Every canvas, in the order they were made.
    static const std::vector<Canvas*>& all();

    bool isRootCanvas() const;
    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
    // The CanvasScaler's factor (1 without one).
    float scaleFactor() const;
    // The camera a world-space canvas is seen through (null for overlays).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // For a root overlay canvas: sets its rectangle to the screen and its Transform
    // to the screen's middle, so that elements' world positions are screen pixels.
    void fitScreen();
    // The canvas's own space to the space it is drawn in (screen pixels or the world).
    Mat4 rootMatrix() const;
    // Where the canvas ranks against the others in draw order (lower first).
    int drawKey() const;
};

}  // namespace vx
