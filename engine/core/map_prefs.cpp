/*
 * Hands out a new in-memory MapPrefs as a PrefStore the caller owns.
 */
#include "engine/core/map_prefs.h"

namespace vx {

std::unique_ptr<PrefStore> makeMemoryPrefs() { return std::make_unique<MapPrefs>(); }

}  // namespace vx
