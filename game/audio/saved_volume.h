#pragma once

namespace vx {

// The player's saved "volume" (0 … 1), which the music and the volume-aware sounds
// follow. Absent: the first-run value. Not a number: the same, with one log line.
float SavedVolume();

}  // namespace vx
