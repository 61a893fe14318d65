/*
 * Looks up the words once, by the object's name ("3" gives "lvl_grave_3"), then fills the text
 * when any collider enters and empties it when one leaves.
 */
#include "game/levels/grave.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"

namespace vx {

void Grave::Start() {
    value = localized("lvl_grave_" + name());
}

void Grave::OnTriggerEnter2D(Collider2D&) {
    if (text) text->text = value;
}

void Grave::OnTriggerExit2D(Collider2D&) {
    if (text) text->text.clear();
}

VX_COMPONENT(Grave)

}  // namespace vx
