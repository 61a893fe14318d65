/*
 * The physics step refreshes the ground state, which Move and OnJump then read. Crouching is
 * remembered in m_Anim.Crouch between calls, and platform contacts change the object's parent.
 */
#include "game/player/on_screen_char.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/player/player_movement.h"

namespace vx {

namespace {
bool isPlatform(const GameObject* g) { return g && (g->CompareTag("Platform") || g->CompareTag("UsePlatform")); }
}  // namespace

void OnScreenChar::FixedUpdate() {
    m_Grounded = touchesGround(m_GroundCheck, kGroundedRadius);
    m_Anim.Ground = m_Grounded;
    if (m_Rigidbody2D) m_Anim.vSpeed = m_Rigidbody2D->velocity().y;
}

void OnScreenChar::Move(float move, bool crouch, bool jump) {
    // Standing up under a low ceiling would push it through.
    if (!crouch && m_Anim.Crouch && touchesGround(m_CeilingCheck, kCeilingRadius)) crouch = true;
    m_Anim.Crouch = crouch;
    // Crouching scales the input: a move of 1 at the default 0.36 and top speed 10 runs at 3.6.
    if (m_Grounded || m_AirControl) run(crouch ? move * m_CrouchSpeed : move);
}

void OnScreenChar::OnJump() {
    if (!m_Grounded) return;
    // Cleared at once, so a second call before the next ground check does not jump again.
    m_Grounded = false;
    m_Anim.Ground = false;
    pushUp();
    playJump();
    PlayerMovement::addToJumps();
}

void OnScreenChar::OnCollisionEnter2D(const Collision2D& c) {
    // As a child of the platform, the character is carried along with it.
    if (isPlatform(c.gameObject)) transform().SetParent(c.gameObject);
}

void OnScreenChar::OnCollisionExit2D(const Collision2D& c) {
    // Leaves the character without a parent, not under the one it had before.
    if (isPlatform(c.gameObject)) transform().SetParent((Transform*)nullptr);
}

VX_COMPONENT(OnScreenChar)

}  // namespace vx
