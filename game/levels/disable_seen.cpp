#include "game/levels/disable_seen.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "game/settings/prefs_x.h"

namespace vx {

// A camera that looks away and back within one visit sees it again, but the visit is
// counted once. A stored value above `count` (the designer lowered it, or another
// object shares the key) hides it as well.
void DisableSeen::OnBecameVisible() {
    if (counted_) return;
    counted_ = true;
    if (count != 0) {
        const int seen = PlayerPrefs::GetInt(key, 0);
        if (seen < count) PlayerPrefs::SetInt(key, seen + 1);
        else gameObject->SetActive(false);
    } else if (!PlayerPrefsX::GetBool(key)) {
        PlayerPrefsX::SetBool(key, true);
    } else {
        gameObject->SetActive(false);
    }
}

VX_COMPONENT(DisableSeen)

}  // namespace vx
