#include "game/core/dev_room.h"

#include "engine/io/register.h"
#include "game/puzzles/door.h"
#include "game/settings/prefs_x.h"
#include "game/levels/preview.h"

namespace vx {

// Letting the lab camera scroll further right (maxX = 20) lands with the lab camera;
// the QUILLFEN_ROOM achievement with the achievements.
void DevRoom::Start() {
    door = FindObjectOfType<Door>();
    if (!PlayerPrefsX::GetBool("DevRoom")) return;
    if (door) door->Open();
    if (auto* p = GetComponent<Preview>()) p->setEnabled(false);
}

void DevRoom::Unlock() { PlayerPrefsX::SetBool("DevRoom", true); }

VX_COMPONENT(DevRoom)

}  // namespace vx
