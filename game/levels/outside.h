#pragma once
// What the levels solved outside the game share: the title they look for, the
// desktop they ask, the localized texts they show and the only addresses they open.
#include <filesystem>
#include <string>

#include "engine/platform/platform.h"

namespace vx {

class Text;

namespace outside {
// The game's title, as the window shows it at launch.
inline constexpr const char* kTitle = "Vexmoor";
inline Desktop& desktop() { return platform().desktop(); }
// `name` in the game's data folder; empty where there is none. Only fixed names
// are passed: nothing from outside the game ever picks a path.
std::filesystem::path inDataFolder(const char* name);
// Shows the localized `key` on `text` in the language font.
void show(Text* text, const std::string& key);
// The address the links table ("links.json" in the streaming assets) gives `name`;
// "" for a name it lacks or an address that is not https. Content names links,
// it never writes addresses, so nothing but this table is ever opened.
std::string link(const std::string& name);
// Opens the table's address for `name` in the browser; false when there is none.
bool openLink(const std::string& name);
}  // namespace outside

}  // namespace vx
