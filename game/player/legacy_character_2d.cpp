/*
 * Update refreshes the ground state, friction and top speed, and Move uses them to run and jump.
 * The two share m_Grounded, jumped and the values the base class passes to the animator.
 */
#include "game/player/legacy_character_2d.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/player/player_movement.h"

namespace vx {

void LegacyCharacter2D::Awake() {
    LegacyCharacterBase::Awake();
    cur_t = t;
}

void LegacyCharacter2D::Update() {
    // Without friction in the air it slides off walls instead of sticking to them.
    if (m_Rigidbody2D) m_Rigidbody2D->setSharedMaterial(NonF);
    m_Grounded = false;
    // The air speed is set first and replaced below when ground is found.
    if (jumper) m_MaxSpeed = (float)fast;
    if (touchesGround(m_GroundCheck, kGroundedRadius)) {
        m_Grounded = true;
        jumped = false;
        if (m_Rigidbody2D) m_Rigidbody2D->setSharedMaterial(nullptr);
        if (jumper) m_MaxSpeed = (float)slow;
    }
    m_Anim.Ground = m_Grounded;
    if (m_Rigidbody2D) m_Anim.vSpeed = m_Rigidbody2D->velocity().y;
}

void LegacyCharacter2D::Move(float move, bool jump) {
    if (m_Grounded || m_AirControl) run(move);
    if (jump) {
        // cur_t closes the regular jump just after one was made, while the ground circle may still
        // touch. With t at 0.01 and a step of 0.02 it falls to -0.01 in one Move.
        if (m_Anim.Ground && Time::timeScale() == 1 && cur_t > 0) {
            if (m_Grounded) {
                jumped = true;
                m_Grounded = false;
                m_Anim.Ground = false;
                pushUp();
                Log::info("regular jump");
                PlayerMovement::addToJumps();
                playJump();
                SecondJump = true;
            }
        } else if (DoubleJump && SecondJump) {
            m_Grounded = false;
            m_Anim.Ground = false;
            // Clearing the fall first gives the second push the same effect at any falling speed;
            // sideways speed is lost too until the next Move.
            if (m_Rigidbody2D) m_Rigidbody2D->setVelocity({0, 0});
            pushUp();
            Log::info("Second Jump");
            playJump();
            SecondJump = false;
        }
    }
    // Runs down only after a jump; once Update finds ground and clears jumped, the next Move
    // refills it.
    if (jumped) cur_t -= Time::deltaTime();
    else cur_t = t;
}

VX_COMPONENT(LegacyCharacter2D)

}  // namespace vx
