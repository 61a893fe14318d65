/*
 * Keeps an arrow's state, sprite, scale and opposite in step by routing every change through Set.
 */
#include "game/puzzles/inv_button.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"

namespace vx {
namespace {
struct Look {
    int sprite;
    float sx, sy;
};
// State k: which sprite, turned how. Opposite arrows are k and 7 - k.
constexpr Look kLooks[InvButton::kStates] = {
    {2, 1.25f, 1.25f}, {0, -1.25f, -1.25f}, {1, 1.25f, 1.25f}, {0, 1.25f, -1.25f},
    {0, 1.25f, 1.25f}, {1, -1.25f, -1.25f}, {0, -1.25f, 1.25f}, {2, 1.25f, -1.25f},
};
}  // namespace

void InvButton::Awake() {
    if (clickable) spr = lock::draw(0, kStates - 1);
    // Going through Click advances the state by one: a display button moves from 0 to 1, and a
    // drawn 7 ends up as 0.
    Click();
}

void InvButton::Click() { Set(spr + 1); }

void InvButton::Set(int s) {
    // A step of 0 only wraps s into 0 to 7, so 8 becomes 0 and the table index stays valid.
    spr = lock::step(s, 0, kStates);
    const Look& look = kLooks[spr];
    if (auto* image = GetComponent<Image>(); image && (size_t)look.sprite < sprites.size())
        image->sprite = sprites[(size_t)look.sprite];
    transform().localScale = Vec3(look.sx, look.sy, 1);
    alt = kStates - 1 - spr;
}

VX_COMPONENT(InvButton)

}  // namespace vx
