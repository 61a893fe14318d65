#include "game/player/strong_by_size.h"

#include <cmath>

#include "engine/io/register.h"

namespace vx {

void StrongBySize::Update() {
    // Facing left makes the x scale negative; its size is what counts.
    m_JumpForce = std::fabs(transform().localScale.x) * kForcePerScale;
}

void StrongBySize::Move(float move, bool crouch, bool jump) {
    OnScreenChar::Move(move, crouch, jump);
    if (!m_Grounded || !jump || !m_Anim.Ground) return;
    m_Grounded = false;
    m_Anim.Ground = false;
    pushUp();
    playJump();
}

VX_COMPONENT(StrongBySize)

}  // namespace vx
