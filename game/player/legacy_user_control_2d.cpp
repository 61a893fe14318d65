/*
 * Carries a jump press from the frame to the physics step, along with the axis value.
 */
#include "game/player/legacy_user_control_2d.h"

#include "engine/input/virtual_input.h"
#include "engine/io/register.h"

namespace vx {

void LegacyUserControl2D::Awake() { m_Character = GetComponent<LegacyCharacter2D>(); }

void LegacyUserControl2D::Update() {
    // Asked only while no press is waiting, so a later frame cannot erase one.
    if (!m_Jump) m_Jump = virtualInput().GetButtonDown("Jump");
}

void LegacyUserControl2D::FixedUpdate() {
    if (m_Character) m_Character->Move(virtualInput().GetAxis(axis()), m_Jump);
    m_Jump = false;
}

VX_COMPONENT(LegacyUserControl2D)

}  // namespace vx
