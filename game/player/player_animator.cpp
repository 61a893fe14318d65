#include "game/player/player_animator.h"

#include "engine/io/register.h"

namespace vx {

void PlayerAnimator::Awake() { _animator = GetComponent<Animator>(); }

void PlayerAnimator::setLookDirection(float v) {
    _lookDirection = v;
    Vec3& scale = transform().localScale;
    // The world x scale over the local one is the parents' mirroring; a local x of 0
    // says nothing about it.
    const float parents = scale.x != 0 ? transform().lossyScale().x / scale.x : 1;
    const float s = v * parents < 0 ? -1.f : 1.f;
    scale = Vec3(s * (_mirror ? -1.f : 1.f), scale.y, scale.z);
}

void PlayerAnimator::setPlayerState(PlayerState s) {
    if (s == _playerState) return;
    if (_animator) {
        _animator->SetBool(enumNames(PlayerState{})[(int)_playerState], false);
        _animator->SetBool(enumNames(PlayerState{})[(int)s], true);
    }
    _playerState = s;
}

VX_COMPONENT(PlayerAnimator)

}  // namespace vx
