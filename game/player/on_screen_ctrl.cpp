/*
 * Reads the axis, the crouch key and the jump press every frame and passes them straight to Move,
 * keeping no press for later.
 */
#include "game/player/on_screen_ctrl.h"

#include "engine/input/virtual_input.h"
#include "engine/io/register.h"

namespace vx {

void OnScreenCtrl::Awake() { m_Character = GetComponent<OnScreenChar>(); }

void OnScreenCtrl::Update() {
    m_Jump = virtualInput().GetButtonDown("Jump");
    if (m_Character) m_Character->Move(virtualInput().GetAxis("Horizontal"), input().GetKey(Key::LeftControl), m_Jump);
    m_Jump = false;
}

VX_COMPONENT(OnScreenCtrl)

}  // namespace vx
