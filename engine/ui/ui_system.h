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
class RectTransform;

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
        Mat4 root;  // the canvas's own space to where it is drawn
        float scale;
    };
    // A root canvas to lay out and the camera a world-space one is seen through.
    struct Root {
        Canvas* canvas;
        Camera* camera;
        bool operator==(const Root&) const = default;
    };
    // What an element's place came from, as it was just after layout. Code writes
    // these fields directly, so a layout still holds only while they all read the same.
    struct Node {
        RectTransform* rt;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        Vec3 position, scale;
        Quat rotation;
        static Node of(RectTransform* rt);
        bool holds() const;
    };
    void findRoots(std::vector<Root>& out) const;
    void layout();
    // Whether the last layout is still what a new one would make: nothing in the
    // hierarchy, the screen or any element's fields changed since.
    bool layoutHolds();
    void walk(CanvasPass& pass, GameObject* g, const Mat4& toWorld, Rect rect);
    void layoutForPointers();
    std::vector<RaycastResult> raycast(Vec2 screenPoint) const;

    std::vector<CanvasPass> passes_;
    std::vector<Root> roots_, rootsNow_;
    std::vector<Node> nodes_;
    uint64_t laidOutStamp_ = 0;
    IVec2 laidOutScreen_{0, 0};
    bool laidOut_ = false;
    long pointerLayoutFrame_ = -1;
    bool inPointerPhase_ = false;
};

// World (or overlay pixel) space to screen pixels through an orthographic camera.
Mat4 worldToScreenMatrix(const Camera& cam);

}  // namespace vx
