#pragma once
// The scenes the code names, and the build list's fixed slots: normal level n
// (1 to 100) sits at n + 2, extra level n (1 to 10) at n + 102, secret level n
// (1 to 10) at n + 112. Index 0 is the start-up scene, 1 and 2 are the menu and
// the loading scene, and every other named scene comes after 122. A level not
// made yet keeps its slot free, so no index moves when one is added.
#include <string>
#include <vector>

#include "engine/core/names.h"

namespace vx {
struct BuildEntry;
class Scene;
}  // namespace vx

namespace vx::Scenes {

inline constexpr const char* Preload = "Preload";
inline constexpr const char* Menu = "Menu";
inline constexpr const char* Comics = "Comics";
inline constexpr const char* Loader = "Loader";
inline constexpr const char* Loader2 = "Loader2";
inline constexpr const char* Last = "Last";
inline constexpr const char* DevRoom = "DevRoom";
inline constexpr const char* Planets = "Planets";
inline constexpr const char* Algorithm = "Algorithm";
inline constexpr const char* Grid = "Grid";

inline constexpr int kFirstNormal = 3, kLastNormal = 102;
inline constexpr int kFirstExtra = 103, kLastExtra = 112;
inline constexpr int kFirstSecret = 113, kLastSecret = 122;

enum class LevelKind { None, Normal, Extra, Secret };

// Scene names match without regard to letter case (ASCII, never the locale's).
using vx::sameName;
bool startsWithName(const std::string& name, const std::string& prefix);

// A scene that is not a level: start-up, menu, loading scenes, the comic, the
// final scenes and the developers' room.
bool isNamedScene(const std::string& name);

// The slot's kind by its index alone, built or not.
LevelKind slotKind(int buildIndex);
// What the scene at `buildIndex` of the build list is: None for a free slot and
// for every index outside the level slots.
LevelKind levelKind(int buildIndex);

// Where the player walks about: every level, the final scenes and the
// developers' room. These get the level interface (overlay, pause, hint); the
// menu, the loading scenes and the comic do not.
bool isPlayable(const Scene& scene);

// What is wrong with a build list's order, one line per breach.
std::vector<std::string> layoutBreaches(const std::vector<BuildEntry>& list);

}  // namespace vx::Scenes
