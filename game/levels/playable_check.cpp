#include "game/levels/playable_check.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/puzzles/door.h"

namespace vx {

void PlayableCheck::OnTriggerEnter2D(Collider2D& other) {
    if (!_door) return;
    if (other.gameObject->CompareTag("Player") && _clonesInZone == 0) _door->Open();
    if (other.gameObject->CompareTag("Clone")) {
        _door->Close();
        ++_clonesInZone;
    }
}

// A copy destroyed inside the zone leaves it too: the engine sends the exit.
void PlayableCheck::OnTriggerExit2D(Collider2D& other) {
    if (other.gameObject->CompareTag("Player") && _door && _door->Enter) _door->Close();
    if (other.gameObject->CompareTag("Clone") && _clonesInZone > 0) --_clonesInZone;
}

VX_COMPONENT(PlayableCheck)

}  // namespace vx
