#pragma once
// What the older characters share: a run speed and a jump force, a ground check by
// circle at a child "GroundCheck", turning to face the way they move, and the values
// they give their animator.
#include "engine/audio/clip.h"
#include "engine/core/engine.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/animator.h"

namespace vx {

// The animator parameters of these characters. The character keeps its own copy and
// reads that back, so it moves the same with or without an animator.
struct LegacyAnimValues {
    bool Ground = false;
    bool Crouch = false;
    float Speed = 0;
    float vSpeed = 0;
};

class LegacyCharacterBase : public Component {
public:
    float m_MaxSpeed = 10;
    float m_JumpForce = 400;
    float m_CrouchSpeed = 0.36f;
    bool m_AirControl = false;
    LayerMask m_WhatIsGround{0};
    Asset<AudioClip> Jump;

    bool grounded() const { return m_Grounded; }
    bool facingRight() const { return m_FacingRight; }
    const LegacyAnimValues& anim() const { return m_Anim; }
    Rigidbody2D* body() const { return m_Rigidbody2D.get(); }

    void Awake() override;
    void LateUpdate() override { showAnim(); }

    template <class V> void fields(V& v) {
        v("m_MaxSpeed", m_MaxSpeed);
        v("m_JumpForce", m_JumpForce);
        v("m_CrouchSpeed", m_CrouchSpeed);
        v("m_AirControl", m_AirControl);
        v("m_WhatIsGround", m_WhatIsGround);
        v("Jump", Jump);
    }

protected:
    static constexpr float kGroundedRadius = 0.2f;
    static constexpr float kCeilingRadius = 0.01f;

    // Whether a collider on a ground layer other than its own lies within `radius` of `at`.
    bool touchesGround(const Transform* at, float radius) const;
    // Sets the horizontal speed for `move` and turns to face it.
    void run(float move);
    void pushUp();
    // Passes the values to the animator, when there is one.
    void showAnim();
    // The jump clip at full volume.
    void playJump() const;

    Transform* m_GroundCheck = nullptr;
    Transform* m_CeilingCheck = nullptr;
    bool m_Grounded = false;
    LegacyAnimValues m_Anim;
    Ref<Animator> animator_;
    Ref<Rigidbody2D> m_Rigidbody2D;
    bool m_FacingRight = true;
};

}  // namespace vx
