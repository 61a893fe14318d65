#pragma once
// The touch overlay of a level, and the process-wide virtual key state that on-screen
// controls raise and level scripts read beside the keyboard.
//
// On a phone every level gets an overlay when it loads: a canvas over everything
// with an E button at the right edge, shown while the player stands by something
// usable, an Edit button at the top, and in a few levels their own buttons. The overlay also lowers the one-frame
// keys at the end of each frame, after every reader has seen them.
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "game/core/singleton.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vx {

class InteractButton : public Singleton<InteractButton> {
public:
    // ---- virtual input state (one copy for the whole process) ----
    // Pulses: pressed during this frame; lowered at the end of the frame.
    static inline bool simulateE = false, simulateUp = false, simulateDown = false;
    static inline bool simulateLeft = false, simulateRight = false, simulateT = false;
    static inline std::array<bool, 10> SimulateNumber{};
    // Holds: lowered by the button's release or slide-off, or a scene load.
    static inline bool holdUp = false, holdDown = false, holdLeft = false, holdRight = false;

    static bool SimulateE() { return simulateE; }
    static bool SimulateUp() { return simulateUp; }
    static bool SimulateDown() { return simulateDown; }
    static bool SimulateLeft() { return simulateLeft; }
    static bool SimulateRight() { return simulateRight; }
    static bool SimulateT() { return simulateT; }
    static bool HoldUp() { return holdUp; }
    static bool HoldDown() { return holdDown; }
    static bool HoldLeft() { return holdLeft; }
    static bool HoldRight() { return holdRight; }

    // A direction key (W, S, A, D) raises its pulse and hold; any other key raises nothing.
    static void pressDirection(Key k);
    static void releaseDirection(Key k);
    // End-of-frame clearing: every pulse, the digits; holds stay.
    static void clearPulses();
    // Scene-load clearing: pulses, holds, digits and the virtual movement axes.
    static void clearAll();

    // ---- the overlay of the current scene (current()) ----

    Ref<RectTransform> btnRect;  // the E button
    Ref<Image> btnImage;
    Asset<Sprite> normalSprite, pressedSprite;
    bool pressing = false;  // a finger is on the E button
    float pressTime = 0;    // real time when the press began
    Ref<RectTransform> tBtnRect;  // "Post Grid"'s T button, found by a touch scan

    // Registered at program start for every scene load: clears the keys and gives
    // each level (on a phone) its own overlay.
    static void OnSceneLoaded(const Scene& scene);
    // Whether the player is in range of an active usable thing (game/touch/usable.h).
    bool IsNearInteractable() const;
    // A size x size disc of `fill` with a rim `border` pixels wide in a darker shade.
    static Asset<Sprite> CreateESprite(int size, Color fill, int border);
    // A bold white label of size 32 stretched over `parent`, in the game's font.
    static Text* CreateLabel(GameObject* parent, const std::string& content);
    // A bold white centred text called `name` stretched over `parent`; no font: the default.
    static Text* CreateText(GameObject* parent, const char* name, const std::string& content, int size,
                            std::shared_ptr<Font> font);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void endOfFrame();
    void pressE();
    void releaseE();
    void showE(bool on);
    int endOfFrame_ = 0;
};

}  // namespace vx
