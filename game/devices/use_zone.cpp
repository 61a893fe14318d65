/*
 * Tracks through InZone whether a "Player" collider is inside the trigger and switches the prompt
 * to match: words[1] on entering, words[0] on leaving, other tags ignored.
 */
#include "game/devices/use_zone.h"

#include "engine/physics2d/collider2d.h"
#include "game/localization/localization_manager.h"

namespace vx {

void UseZone::showWord(size_t i) {
    if (txt && i < words.size()) txt->text = localized(words[i]);
}

void UseZone::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    InZone = true;
    showWord(1);
}

void UseZone::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    InZone = false;
    showWord(0);
}

}  // namespace vx
