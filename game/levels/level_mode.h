#pragma once
// Which of the three level selects a button or label belongs to, and the rules
// that tie a level number to its build slot and its name.
#include <string>
#include <vector>

namespace vx {

enum class LevelMode { NORMAL = 0, EXTRA = 1, SECRET = 2 };
inline std::vector<const char*> enumNames(LevelMode) { return {"NORMAL", "EXTRA", "SECRET"}; }

namespace LevelSlots {
// Normal n at n + 2, extra n at n + 102, secret n at n + 112.
int buildIndex(LevelMode mode, int number);
// The file name without folder and extension of the scene at the build index;
// empty for a free slot or an index outside the list.
std::string levelName(int buildIndex);
}  // namespace LevelSlots

}  // namespace vx
