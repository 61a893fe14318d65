#pragma once
// The buttons a few levels need on a phone beyond walking and E: arrows for the
// dance, a four-way cross for the maze and the retro grid, up and down for the
// layers, a zoom pair, the digits, and a T in "Post Grid", which takes no pointers.
#include <string>

#include "engine/ui/rect_transform.h"

namespace vx {

class InteractButton;

namespace LevelButtons {
// Adds the scene's own set to the overlay's canvas; other scenes get nothing.
void build(InteractButton& overlay, const std::string& scene);
// A finger that landed on `button` this frame raises T; one resting there does not.
void scanForT(const RectTransform& button);
// A child of the canvas at `position` from `anchor`, measured to its `pivot`.
RectTransform* place(GameObject* g, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
}  // namespace LevelButtons

}  // namespace vx
