#include "game/levels/pause_button.h"

#include "engine/io/register.h"

namespace vx {

// A scene that names no Pause_ gets the level's own.
void PauseButton::Awake() {
    if (!Main) Main = FindObjectOfType<Pause_>(true);
}

VX_COMPONENT(PauseButton)

}  // namespace vx
