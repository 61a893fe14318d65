/*
 * Keeps a key in a shared set from the press of an on-screen image to its lift, so that GetKey
 * answers for the image and the real keyboard alike, and swaps the sprite to match.
 */
#include "game/touch/key_emulation_button.h"

#include "engine/input/input.h"
#include "engine/io/register.h"

namespace vx {

bool KeyEmulationButton::GetKey(Key key) { return activeVirtualKeys.count(key) > 0 || input().GetKey(key); }
bool KeyEmulationButton::GetKeyDown(Key key) { return input().GetKeyDown(key); }

void KeyEmulationButton::Awake() {
    buttonImage = GetComponent<Image>();
    show(normalSprite);
}

void KeyEmulationButton::show(const Asset<Sprite>& s) {
    // A missing sprite or image leaves the look alone; the key is held all the same.
    if (s && buttonImage) buttonImage->sprite = s;
}

void KeyEmulationButton::OnPointerDown(PointerEventData&) {
    show(pressedSprite);
    activeVirtualKeys.insert(keyToEmulate);
}

void KeyEmulationButton::OnPointerUp(PointerEventData&) {
    show(normalSprite);
    activeVirtualKeys.erase(keyToEmulate);
}

VX_COMPONENT(KeyEmulationButton)

}  // namespace vx
