/*
 * Writes false under the configured key on Awake; an empty key writes nothing.
 */
#include "game/core/clean_save.h"

#include "engine/io/register.h"
#include "game/settings/prefs_x.h"

namespace vx {

void CleanSave::Awake() {
    if (!key.empty()) PlayerPrefsX::SetBool(key, false);
}

VX_COMPONENT(CleanSave)

}  // namespace vx
