#pragma once
// What the slot locks share: finding the level's door, opening it, reading the
// slots, and writing one slot into an entry of fixed length.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

namespace lock {

// The Door of the object named "door"; null when there is none.
Door* doorByName();
// The scene's only Door, else the one named "door".
Door* sceneDoor();
// Opens `door` (when there is one), heard when `sound` is set.
void open(Door* door, bool sound);
// The slots' texts one after the other, missing slots left out.
std::string joined(const std::vector<Ref<Text>>& slots, const std::string& between = "");
// The first Text on `g` or below it; "" when there is none.
std::string textOf(const GameObject* g);
// Writes `symbol` at `index` of `entry`. Refused (false) when the index is outside
// the entry or the symbol is not exactly one character: such a change cannot be
// written into an entry of fixed length, so it is skipped.
bool writeAt(std::string& entry, int index, const std::string& symbol);
// A random whole number from lo to hi, both included.
int draw(int lo, int hi);
// The same, drawn again until it differs from `previous` (a loop: repeats cannot
// pile up calls).
int drawUnlike(int lo, int hi, int previous);
// `i` moved by `by` places round a ring of `n` (0 when the ring is empty).
int step(int i, int by, int n);
// Lets every slot fall: the nearest rigid body on each slot or above it becomes
// dynamic and heavy.
void dropSlots(const std::vector<Ref<Text>>& slots);

}  // namespace lock
}  // namespace vx
