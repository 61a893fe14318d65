#pragma once
// The player's looks: which way it faces and whether it stands, walks or jumps.
#include <array>

#include "engine/core/engine.h"
#include "engine/render/animator.h"

namespace vx {

enum class PlayerState { Idle = 0, Walk = 1, Jump = 2 };
inline std::array<const char*, 3> enumNames(PlayerState) { return {"Idle", "Walk", "Jump"}; }

class PlayerAnimator : public Component {
public:
    virtual float LookDirection() const { return _lookDirection; }
    // Faces the object along `v`, cancelling a parent's mirroring.
    virtual void setLookDirection(float v);
    virtual PlayerState playerState() const { return _playerState; }
    // Moves the animator's flag from the old state ("Idle", "Walk", "Jump") to the new one.
    virtual void setPlayerState(PlayerState s);
    void Awake() override;

    template <class V> void fields(V& v) { v("_mirror", _mirror); }

protected:
    PlayerState _playerState = PlayerState::Idle;
    float _lookDirection = 1;
    bool _mirror = false;
    Ref<Animator> _animator;
};

}  // namespace vx
