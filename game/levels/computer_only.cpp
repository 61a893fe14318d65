#include "game/levels/computer_only.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/levels/next_level.h"
#include "game/levels/outside.h"

namespace vx {

void ComputerOnly::Start() {
    const auto facility = facilityNamed(needs);
    // A name the room got wrong must not leave a player stuck in it: offer the skip.
    if (!facility) Log::warning("ComputerOnly: no facility called \"" + needs + "\"; offering the skip");
    missing_ = !facility || !outside::desktop().offers(*facility) ||
               (*facility == Facility::Files && outside::inDataFolder("").empty());
    if (panel) panel->SetActive(missing_);
    if (!missing_) setEnabled(false);
}

void ComputerOnly::Update() {
    // Alt+Enter is the full-screen toggle, not a skip.
    const Input& in = input();
    if (in.GetKeyDown(Key::Return) && !in.GetKey(Key::LeftAlt) && !in.GetKey(Key::RightAlt)) Skip();
}

void ComputerOnly::Skip() {
    // The button and Enter can both land in one frame; the room is left once.
    if (!missing_ || skipped_) return;
    skipped_ = true;
    NextLevel::finish();
}

VX_COMPONENT(ComputerOnly)

}  // namespace vx
