/*
 * Drives a Door on the same object in reverse: three slots reading "0" close its look but make the
 * box a trigger, and anything else opens its look but makes the box solid.
 */
#include "game/puzzles/illusion.h"

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void Illusion::Start() {
    door_ = GetComponent<Door>();
    box_ = solidBox(*gameObject);
    if (box_) box_->setIsTrigger(true);
    opened = true;
}

void Illusion::Check() {
    bool zeros = combos.size() == 3;
    for (auto& c : combos) zeros = zeros && lock::textOf(c.get()) == "0";
    if (zeros) Open();
    else Close();
}

void Illusion::Open() {
    if (door_) door_->Close();
    if (box_) box_->setIsTrigger(true);
    opened = true;
}

void Illusion::Close() {
    if (!opened) return;
    if (door_) door_->Open();
    if (box_) {
        // Door::Open has just disabled the solid box, so it must be enabled again afterwards to
        // block.
        box_->setEnabled(true);
        box_->setIsTrigger(false);
    }
    opened = false;
}

VX_COMPONENT(Illusion)

}  // namespace vx
