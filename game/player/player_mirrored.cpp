/*
 * Runs the base controller step, then sets the direction again from the keys, the held direction
 * buttons or the touch vector, in that order of priority.
 */
#include "game/player/player_mirrored.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/touch/interact_button.h"
#include "game/touch/touch_controls_manager.h"

namespace vx {

void PlayerMirrored::Update() {
    // A frozen player stays frozen: this step reads input as much as the base one.
    if (freeze) return;
    PlayerController::Update();
    auto& in = input();
    const TouchControlsManager* touch = TouchControlsManager::current();
    if (in.GetButton("Horizontal")) {
        // Only the frame in which D or A goes down sets the direction here; on later frames the
        // value left by the base step stands.
        if (in.GetKeyDown(Key::D)) setMoveInput(1);
        else if (in.GetKeyDown(Key::A)) setMoveInput(-1);
    } else if (InteractButton::holdRight) {
        setMoveInput(1);
    } else if (InteractButton::holdLeft) {
        setMoveInput(-1);
    } else {
        // With nothing held and no touch controls, the input becomes 0.
        setMoveInput(touch ? touch->GetMovementVector().x : 0);
    }
    if (!freezeJump && (in.GetButtonDown("Jump") || (touch && touch->GetJumpPressed()))) Jump();
}

VX_COMPONENT(PlayerMirrored)

}  // namespace vx
