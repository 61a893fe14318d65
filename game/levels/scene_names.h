#pragma once
// The scenes the code names, and what a build index is in the level numbering:
// normal level n (1 to 100) sits at n + 2, extra level n (1 to 10) at n + 102,
// secret level n (1 to 10) at n + 112; the named scenes come after them.
#include <string>

#include "engine/core/names.h"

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

// What the scene at `buildIndex` of the build list is. While levels are still
// missing from the list, the named scenes sit at lower indices; they never count
// as levels.
LevelKind levelKind(int buildIndex);

}  // namespace vx::Scenes
