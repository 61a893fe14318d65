#pragma once
// The on-screen movement buttons (left, right, jump, and the up and down buttons no
// level shows) shared by every level. One manager lives for the whole run; players
// ask it, when there is one, beside the keyboard. While a controller is the last
// thing the player used, the buttons are put away; the next touch brings them back.
#include "engine/core/engine.h"
#include "game/core/singleton.h"
#include "game/touch/customizable_touch_button.h"

namespace vx {

class TouchControlsManager : public Singleton<TouchControlsManager> {
public:
    // Any of them may be missing: a missing button is never pressed.
    Ref<CustomizableTouchButton> buttonLeft, buttonRight, buttonW, buttonS, buttonJump;

    template <class V> void fields(V& v) {
        v("buttonLeft", buttonLeft);
        v("buttonRight", buttonRight);
        v("buttonW", buttonW);
        v("buttonS", buttonS);
        v("buttonJump", buttonJump);
    }

    // Right +1, left -1 (both: 0); W +1, S -1; of length 1 unless (0, 0).
    Vec2 GetMovementVector() const { return movement_; }
    // Held, not a press edge: whether a finger is on the jump button now.
    bool GetJumpPressed() const { return jumpPressed_; }
    // Every engine axis and button reads released for this frame; every button lets go.
    void ResetAllInputs();
    void SetButtonsActive(bool active);
    static void ResetButton(CustomizableTouchButton* btn);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // What the buttons say, worked out whenever one of them is pressed or let go.
    Vec2 movement_{0, 0};
    bool jumpPressed_ = false;

private:
    void onSceneLoaded(const Scene& scene);
    void showButtons(const Scene& scene);
    void buttonsChanged();
    int sceneHook_ = 0;
    bool controllerInHand_ = false;
};

}  // namespace vx
