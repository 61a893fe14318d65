/*
 * Joins the shown texts into one string and compares it with the code after each change; a match
 * opens the door, starts the platform and unlocks the room.
 */
#include "game/levels/preview.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/core/dev_room.h"
#include "game/puzzles/door.h"
#include "game/levels/platform_mover.h"

namespace vx {

void Preview::Start() {
    current.clear();
    for (auto& t : text)
        if (t) current += t->text;
    door = FindObjectOfType<Door>();
}

void Preview::Check(int k) {
    if (k < 0 || (size_t)k >= text.size() || (size_t)k >= current.size() || !text[(size_t)k]) return;
    // Swaps one character at index k, so each text should hold one character: "123" with "5" at
    // position 1 becomes "153".
    current.replace((size_t)k, 1, text[(size_t)k]->text);
    if (current != code) return;
    if (door) door->Open();
    setEnabled(false);
    if (pl)
        if (auto* mover = pl->GetComponent<PlatformMover>()) mover->setEnabled(true);
    if (auto* room = GetComponent<DevRoom>()) room->Unlock();
}

VX_COMPONENT(Preview)

}  // namespace vx
