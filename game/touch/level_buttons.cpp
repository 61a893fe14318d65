/*
 * Builds the extra on-screen buttons of particular levels from a table of rows matched by scene
 * name. Each matching row becomes a child of the overlay: its kind picks the look and the sprites,
 * a press raises the shared virtual keys of InteractButton or zooms the level, and a release
 * lowers the hold. The T button can also be pressed through a scan of the raw touches.
 */
#include "game/touch/level_buttons.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "game/levels/scene_names.h"
#include "game/levels/scroll_size.h"
#include "game/levels/simple_camera_follow.h"
#include "game/touch/interact_button.h"
#include "game/touch/touch_controls_manager.h"

namespace vx {

using Scenes::sameName;

namespace {

// The kind of a row decides its look, its sprites, its press action and the text on it. A new kind
// needs its own case in lookOf, or it gets the zoom look.
enum class Kind { Zoom, Dance, Direction, Layer, T, Digit };

// What the buttons of one kind have in common; the position and the key come from the Row.
struct Look {
    Vec2 anchor, pivot, size;
    Color fallback;  // with no sprite
    Color tint;      // over a sprite
    // Whether sliding off counts as a lift.
    bool exitReleases;
};

// The looks are built once and live until the program ends, so the returned reference stays valid.
const Look& lookOf(Kind k) {
    static const Look zoom{{1, 0.5f}, {0.5f, 0.5f}, {80, 80}, Color::white(), Color::white(), true};
    static const Look dance{{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0.2f, 0.2f, 0.25f, 0.85f}, Color::white(), true};
    static const Look direction{{0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0.3f, 0.3f, 0.3f, 0.5f}, {1, 1, 1, 0.7f}, true};
    static const Look layer{{0, 1}, {0, 1}, {80, 80}, {0.9f, 0.9f, 0.9f, 0.9f}, Color::white(), true};
    // A finger sliding off T or a digit keeps it small until it lifts.
    static const Look t{{1, 0.5f}, {1, 0.5f}, {60, 60}, {0.3f, 0.3f, 0.3f, 0.5f}, Color::white(), false};
    static const Look digit{{0.5f, 1}, {0.5f, 1}, {60, 60}, {0.9f, 0.2f, 0.2f, 0.85f}, Color::white(), false};
    switch (k) {
        case Kind::Zoom: return zoom;
        case Kind::Dance: return dance;
        case Kind::Direction: return direction;
        case Kind::Layer: return layer;
        case Kind::T: return t;
        case Kind::Digit: return digit;
    }
    return zoom;
}

// One button of one level. Its position is an offset from the anchor of its kind with y growing
// upwards, so -70 from an anchor on the top edge lies below that edge.
struct Row {
    const char* scene;
    Kind kind;
    std::string name;
    Vec2 at;
    Key key = Key::None;  // W, S, A or D for the direction kinds
    std::string label;    // "+" or "-" on the zoom pair, the digit, or "T"
};

// The digits sit low enough to stay clear of the Edit button above 4 and 5.
constexpr float kDigitRowY = -70;

// Four direction buttons around the middle of the screen. The prefix only goes into the object
// names.
std::vector<Row> cross(const char* scene, const std::string& prefix) {
    return {{scene, Kind::Direction, prefix + "Up", {0, 120}, Key::W, ""},
            {scene, Kind::Direction, prefix + "Down", {0, -120}, Key::S, ""},
            {scene, Kind::Direction, prefix + "Left", {-100, 0}, Key::A, ""},
            {scene, Kind::Direction, prefix + "Right", {100, 0}, Key::D, ""}};
}

// Built on the first call and then kept, so the rows can be handed out by reference.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r = {
            {"Scroll", Kind::Zoom, "ScrollInBtn", {-100, 80}, Key::None, "+"},
            {"Scroll", Kind::Zoom, "ScrollOutBtn", {-100, -80}, Key::None, "-"},
            {"Dance", Kind::Dance, "DanceUp", {-300, 80}, Key::W, ""},
            {"Dance", Kind::Dance, "DanceDown", {-300, -80}, Key::S, ""},
            {"Dance", Kind::Dance, "DanceLeft", {-400, 0}, Key::A, ""},
            {"Dance", Kind::Dance, "DanceRight", {-200, 0}, Key::D, ""},
            {"Layers", Kind::Layer, "LayerUp", {180, -60}, Key::W, ""},
            {"Layers", Kind::Layer, "LayerDown", {310, -60}, Key::S, ""},
            {"Post Grid", Kind::T, "TButton", {-200, 0}, Key::None, "T"},
        };
        for (const auto& set : {cross("Maze", "Maze"), cross("Retrowave", "Retro")}) r.insert(r.end(), set.begin(), set.end());
        // The digits stand 80 apart and centred: 0 lands at -360 and 9 at 9 * 80 - 360 = 360. At
        // 60 wide, neighbours keep a gap of 20.
        for (int d = 0; d < 10; ++d)
            r.push_back({"Skip", Kind::Digit, "Num" + std::to_string(d), {d * 80.f - 360, kDigitRowY}, Key::None,
                         std::to_string(d)});
        return r;
    }();
    return rows;
}

const char* directionWord(Key k) {
    switch (k) {
        case Key::W: return "up";
        case Key::S: return "down";
        case Key::A: return "left";
        case Key::D: return "right";
        default: return nullptr;
    }
}

// The movement button of the same direction, whose look the maze, retro and layer buttons share.
Asset<Sprite> managerSprite(Key k) {
    auto* m = TouchControlsManager::current();
    if (!m) return nullptr;
    // A pointer to the manager's reference, so that null can stand for a key without a movement
    // button. The reference itself may be unset too, hence the two tests below.
    const Ref<CustomizableTouchButton>* b = k == Key::W   ? &m->buttonW
                                            : k == Key::S ? &m->buttonS
                                            : k == Key::A ? &m->buttonLeft
                                            : k == Key::D ? &m->buttonRight
                                                          : nullptr;
    return b && *b ? (*b)->normalSprite : nullptr;
}

struct Sprites {
    Asset<Sprite> normal, pressed;  // either may be missing: then the look stays
};

// The zoom pair borrows the overlay's own discs, so InteractButton::Awake has to create those
// before it calls build.
Sprites spritesFor(const Row& row, const InteractButton& overlay) {
    switch (row.kind) {
        case Kind::Zoom: return {overlay.normalSprite, overlay.pressedSprite};
        case Kind::Dance: {
            // directionWord returns null for other keys and a string cannot be made from null, so
            // each dance row must carry W, S, A or D.
            const std::string word = directionWord(row.key);
            return {Sprite::Load("DanceSprites/dance_" + word), Sprite::Load("DanceSprites/dance_good_" + word)};
        }
        case Kind::Direction:
        // With no pressed sprite, a press shows only as the button shrinking.
        case Kind::Layer: return {managerSprite(row.key), nullptr};
        default: return {};
    }
}

// Runs on pointer down. pressDirection ignores Key::None, so it can be called for every kind; the
// switch adds what the kinds without a direction do.
void press(const Row& row) {
    InteractButton::pressDirection(row.key);
    switch (row.kind) {
        case Kind::Zoom:
            // A level without a ScrollSize ignores the press.
            if (auto* zoom = FindObjectOfType<ScrollSize>()) row.label == "+" ? zoom->ScrollUp() : zoom->ScrollDown();
            break;
        case Kind::T: InteractButton::simulateT = true; break;
        // The label is a single digit, so '7' - '0' gives 7 and the index stays within the ten
        // flags.
        case Kind::Digit: InteractButton::SimulateNumber[row.label[0] - '0'] = true; break;
        default: break;
    }
}

void addButton(InteractButton& overlay, const Row& row) {
    const Look& look = lookOf(row.kind);
    GameObject* g = GameObject::Create(row.name, overlay.gameObject);
    LevelButtons::place(g, look.anchor, look.pivot, row.at, look.size);
    auto* image = g->AddComponent<Image>();
    const Sprites sprites = spritesFor(row, overlay);
    image->sprite = sprites.normal;
    image->preserveAspect = true;
    // Without a sprite the tint would not fit, so the plain image takes the fallback colour. This
    // covers T, the digits and any sprite that could not be found.
    image->color = sprites.normal ? look.tint : look.fallback;
    if (row.kind == Kind::Zoom) InteractButton::CreateLabel(g, row.label);
    // These texts are no raycast target, which leaves the pointer to the button's image beneath
    // them.
    if (row.kind == Kind::T || row.kind == Kind::Digit) {
        const bool t = row.kind == Kind::T;
        InteractButton::CreateText(g, t ? "Label" : "D", row.label, t ? 22 : 24, Font::Load("fonts/font"))
            ->raycastTarget = false;
    }

    // The listeners outlive this call, so they capture copies of the row and the sprites, and a
    // Ref to the image, instead of references to locals.
    Ref<Image> img = image;
    auto* events = g->AddComponent<EventTrigger>();
    events->AddListener(EventTriggerType::PointerDown, [row, img, pressed = sprites.pressed] {
        if (pressed) img->sprite = pressed;
        img->transform().localScale = {0.8f, 0.8f, 1};
        press(row);
    });
    // Serves both lift and slide-off, and may run twice for one touch; the second run sets the
    // same values again. It lowers only the hold: the pulse stays up until the end of the frame,
    // so a tap shorter than a frame is still seen.
    auto release = [key = row.key, img, normal = sprites.normal] {
        if (normal) img->sprite = normal;
        img->transform().localScale = {1, 1, 1};
        InteractButton::releaseDirection(key);
    };
    events->AddListener(EventTriggerType::PointerUp, release);
    if (look.exitReleases) events->AddListener(EventTriggerType::PointerExit, release);
    // InteractButton's end-of-frame step hands this to scanForT, and skips the scan in levels
    // where it stays unset.
    if (row.kind == Kind::T) overlay.tBtnRect = g->GetComponent<RectTransform>();
}

// The level's camera eases after the player unless the scene gave it a follower.
void followWithCamera() {
    Camera* cam = Camera::main();
    if (cam && !cam->GetComponent<SimpleCameraFollow>()) cam->gameObject->AddComponent<SimpleCameraFollow>();
}

}  // namespace

RectTransform* LevelButtons::place(GameObject* g, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = g->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the full size whatever the size of the parent.
    // The position then places the pivot relative to that point: LayerUp, with anchor and pivot
    // {0, 1}, has its top left corner 180 right of and 60 below the parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->setAnchoredPosition(position);
    rt->sizeDelta = size;
    return rt;
}

// Needs the overlay's canvas to exist already, as "Post Grid" changes its sorting order. A level
// with no rows in the table gets no extra buttons.
void LevelButtons::build(InteractButton& overlay, const std::string& scene) {
    if (sameName(scene, "Jock")) followWithCamera();
    // Above every other canvas of the level, whose pointers it does not take.
    if (sameName(scene, "Post Grid")) overlay.GetComponent<Canvas>()->sortingOrder = 9999;
    for (const Row& row : table())
        if (sameName(scene, row.scene)) addButton(overlay, row);
}

// The overlay of "Post Grid" has no raycaster, so T is pressed by testing the touches against its
// rectangle.
void LevelButtons::scanForT(const RectTransform& button) {
    // Only a touch that has just begun counts: a resting finger does not repeat the pulse, and one
    // sliding onto the button does not raise it.
    for (const Touch& t : input().touches())
        if (t.phase == TouchPhase::Began && RectTransformUtility::RectangleContainsScreenPoint(button, t.position))
            InteractButton::simulateT = true;
}

}  // namespace vx
