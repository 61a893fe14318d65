#pragma once
// The interface as a system of the frame: it lays out every canvas, runs the event
// system in the pointer phase, and gives the renderer the frame's interface
// drawing (canvas by canvas in draw order, each element after its parent and
// earlier siblings). Without a renderer (or headless) layout and events still run.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_data.h"

namespace vx {

class Camera;
class Canvas;
class Graphic;

class UISystem : public System {
public:
    void pointerEvents() override;
    void frameUpdate() override;

    // Every element under the screen point that pointers can hit, topmost first:
    // canvases by draw order, elements front to back.
    std::vector<RaycastResult> raycastAll(Vec2 screenPoint);
    // Whether the point is over an element, for other systems' pointer phases (world
    // colliders): they share the layout the pointer phase makes once a frame.
    bool overInterface(Vec2 screenPoint);

    // Whether the arrow keys and Tab move the selection, Return presses it and
    // Escape presses the page's cancel button. A game turns it off where those keys
    // are the player's own (walking about a level).
    bool keyNavigation = true;
    // While set, the keys reach only the controls below it: a panel over a scene
    // whose own buttons stay on screen underneath.
    Ref<GameObject> keyNavigationRoot;

private:
    // The frame's canvases as laid out (in draw order) and their graphics.
    struct Item {
        Ref<Graphic> graphic;
        Mat4 toWorld;  // the element's space to its canvas's world (screen pixels for overlays)
        Rect rect;
    };
    struct CanvasPass {
        Ref<Canvas> canvas;
        Ref<Camera> camera;  // world-space canvases
        bool raycasts;
        std::vector<Item> items;
    };
    void layout();
    void walk(CanvasPass& pass, GameObject* g, const Mat4& toWorld, Rect rect);
    void layoutForPointers();
    std::vector<RaycastResult> raycast(Vec2 screenPoint) const;

    std::vector<CanvasPass> passes_;
    long pointerLayoutFrame_ = -1;
    bool inPointerPhase_ = false;
};

// World (or overlay pixel) space to screen pixels through an orthographic camera.
Mat4 worldToScreenMatrix(const Camera& cam);

}  // namespace vx
