/*
 * Steps the levers share; findParts has to run first, since showTurn and click do nothing until
 * the renderer and the audio source are found.
 */
#include "game/devices/lever_base.h"

namespace vx {

void LeverBase::findParts() {
    Source = GetComponentInParent<AudioSource>();
    Renderer = GetComponent<SpriteRenderer>();
}

void LeverBase::showTurn(bool on) {
    if (Renderer && Turn.size() > (on ? 1u : 0u)) Renderer->sprite = Turn[on ? 1 : 0];
}

void LeverBase::click() {
    if (!Source) return;
    Source->pitch = Engine::current().random.range(0.98f, 1.05f);
    if (SwitchSound) Source->PlayOneShot(SwitchSound, 1);
}

}  // namespace vx
