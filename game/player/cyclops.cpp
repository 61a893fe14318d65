#include "game/player/cyclops.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void Cyclops::Awake() {
    _achievement = true;
    _eyeDirection = 1;
}

void Cyclops::setEyeDirection(float v) {
    _eyeDirection = v;
    if (_eyeRenderer) _eyeRenderer->flipX = v == -1;
    if (v != 1) _achievement = false;
}

void Cyclops::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player") || !_achievement) return;
    // Reported as CYCLOPS once the achievements service is in the game.
}

VX_COMPONENT(Cyclops)

}  // namespace vx
