#include "game/settings/change_monitor.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/platform/platform.h"

namespace vx {

// A monitor that is gone by then is refused by the engine itself, which starts on the first.
void ChangeMonitor::Change(int monitor) { PlayerPrefs::SetInt(kStartMonitorKey, monitor); }

VX_COMPONENT(ChangeMonitor)

}  // namespace vx
