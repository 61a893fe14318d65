/*
 * Looks up the character's parts once and offers the steps that derived classes build their
 * movement from. Those steps and the derived classes write m_Anim, which showAnim hands to the
 * animator after the updates.
 */
#include "game/player/legacy_character_base.h"

#include "engine/audio/audio_source.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"

namespace vx {

void LegacyCharacterBase::Awake() {
    m_GroundCheck = transform().Find("GroundCheck");
    m_CeilingCheck = transform().Find("CeilingCheck");
    m_Rigidbody2D = GetComponent<Rigidbody2D>();
    animator_ = GetComponent<Animator>();
}

// Without a check point the answer is false. The character's own colliders are skipped, or it
// would always be standing on itself.
bool LegacyCharacterBase::touchesGround(const Transform* at, float radius) const {
    if (!at) return false;
    const Vec3 p = at->position();
    for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, radius, m_WhatIsGround.value))
        if (c->gameObject != gameObject) return true;
    return false;
}

// Vertical speed is kept, so falls and jumps carry on while running. A move of -0.5 with a top
// speed of 10 gives -5 and, if facing right, mirrors the x scale; a move of 0 leaves the facing
// alone.
void LegacyCharacterBase::run(float move) {
    m_Anim.Speed = std::abs(move);
    if (m_Rigidbody2D) m_Rigidbody2D->setVelocity({move * m_MaxSpeed, m_Rigidbody2D->velocity().y});
    if ((move > 0 && !m_FacingRight) || (move < 0 && m_FacingRight)) {
        m_FacingRight = !m_FacingRight;
        transform().localScale.x *= -1;
    }
}

void LegacyCharacterBase::pushUp() {
    if (m_Rigidbody2D) m_Rigidbody2D->AddForce({0, m_JumpForce});
}

void LegacyCharacterBase::playJump() const {
    if (Jump) AudioSource::PlayClipAtPoint(Jump, transform().position(), 1);
}

void LegacyCharacterBase::showAnim() {
    if (!animator_) return;
    animator_->SetBool("Ground", m_Anim.Ground);
    animator_->SetBool("Crouch", m_Anim.Crouch);
    animator_->SetFloat("Speed", m_Anim.Speed);
    animator_->SetFloat("vSpeed", m_Anim.vSpeed);
}

}  // namespace vx
