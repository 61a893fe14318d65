/*
 * Releasing Print Screen starts a coroutine that shows Fade, waits and hides it again. Fading
 * blocks a second flash meanwhile, and Used limits the door call to the first.
 */
#include "game/levels/selfie.h"

#include "engine/input/input.h"
#include "engine/io/register.h"

namespace vx {

void Selfie::Update() {
    if (input().GetKeyUp(Key::Print) && !Fading) StartCoroutine(flash());
}

Seq Selfie::flash() {
    Fading = true;
    if (!Used) {
        if (door) door->Open();
        Used = true;
    }
    if (Fade) Fade->SetActive(true);
    co_await wait(1);
    if (Fade) Fade->SetActive(false);
    Fading = false;
}

VX_COMPONENT(Selfie)

}  // namespace vx
