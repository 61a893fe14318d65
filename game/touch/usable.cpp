/*
 * E counts from the keyboard or the overlay; the overlay is asked only when the key gives nothing.
 */
#include "game/touch/usable.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/touch/interact_button.h"

namespace vx {

bool Usable::UsePressed() { return input().GetKeyDown(Key::E) || UsePressedOnScreen(); }
bool Usable::UsePressedOnScreen() { return InteractButton::SimulateE(); }

}  // namespace vx
