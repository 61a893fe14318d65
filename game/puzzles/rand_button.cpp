/*
 * Switches the sprite on press and release; the press itself, not the release, triggers Main's
 * shuffle.
 */
#include "game/puzzles/rand_button.h"

#include "engine/io/register.h"
#include "game/puzzles/re_random.h"

namespace vx {

void RandButton::Awake() { Rndr = GetComponent<Image>(); }

void RandButton::show(size_t look) {
    if (Rndr && look < Imgs.size()) Rndr->sprite = Imgs[look];
}

// ReRandom calls this before disabling the button, so it does not stay pressed.
void RandButton::showUp() { show(0); }

void RandButton::OnPointerDown(PointerEventData&) {
    show(1);
    if (Main) Main->Generate();
}

void RandButton::OnPointerUp(PointerEventData&) { show(0); }

VX_COMPONENT(RandButton)

}  // namespace vx
