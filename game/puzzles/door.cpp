/*
 * Keeps a door's collider, sprite and state flag in step by sending each change through setOpen.
 * Open and Close add only the sound, so Awake can apply the starting state silently.
 */
#include "game/puzzles/door.h"

#include "engine/core/log.h"
#include "engine/io/register.h"

namespace vx {

BoxCollider2D* solidBox(const GameObject& g) {
    for (auto* box : g.GetComponents<BoxCollider2D>())
        if (!box->isTrigger()) return box;
    return nullptr;
}

void Door::Awake() {
    box_ = solidBox(*gameObject);
    renderer_ = GetComponent<SpriteRenderer>();
    source_ = GetComponent<AudioSource>();
    setOpen(Opend);
}

void Door::Open() {
    Log::info("Door open");
    // Enter still holds the old state here, so opening an already open door makes no sound.
    if (SFX && !Enter && source_ && openSFX) source_->PlayOneShot(openSFX);
    setOpen(true);
}

void Door::Close() {
    if (SFX && Enter && source_ && closeSFX) source_->PlayOneShot(closeSFX);
    setOpen(false);
}

void Door::setOpen(bool open) {
    if (box_) box_->setEnabled(!open);
    if (renderer_) renderer_->sprite = open ? opened : closed;
    Enter = open;
}

VX_COMPONENT(Door)

}  // namespace vx
