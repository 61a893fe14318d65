/*
 * Pauses and resumes a level by acting together on the global time scale and on the sounds and
 * restart object looked up at start. The sounds are collected once, so one created later plays on
 * through a pause.
 */
#include "game/levels/un_or_pause.h"

#include "engine/io/register.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/levels/set_sound_on_level.h"

namespace vx {

void UnOrPause::Start() {
    audious_ = levelSources();
    restart_ = GameObject::Find("Restart");
}

void UnOrPause::restartUsable(bool on) {
    if (!restart_) return;
    if (auto* b = restart_->GetComponent<Button>()) b->setEnabled(on);
    if (auto* i = restart_->GetComponent<Image>()) i->setEnabled(on);
}

void UnOrPause::Pause() {
    restartUsable(false);
    for (auto& s : audious_)
        if (s) s->Pause();
    Time::setTimeScale(0);
}

void UnOrPause::Resume() {
    Time::setTimeScale(1);
    restartUsable(true);
    for (auto& s : audious_)
        if (s) s->UnPause();
}

VX_COMPONENT(UnOrPause)

}  // namespace vx
