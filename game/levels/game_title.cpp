/*
 * Puts the lock's code in the window title on the first frame, and the game's name back when Back
 * is called. Both go through change, which remembers the title in `Prev` and in the preferences.
 */
#include "game/levels/game_title.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

void GameTitle::Update() {
    correct = Main ? Main->correct : "";
    Prev = PlayerPrefs::GetString("prev_title");
    if (Prev.empty()) Prev = outside::kTitle;
    if (!correct.empty()) change(correct);
    setEnabled(false);
}

void GameTitle::Back() {
    if (Prev.empty()) Prev = PlayerPrefs::GetString("prev_title", outside::kTitle);
    change(outside::kTitle);
}

void GameTitle::change(const std::string& title) {
    auto& desk = outside::desktop();
    const auto now = desk.windowTitle();
    // A title that cannot be read, or that something else has set, is left alone.
    if (!now || (*now != Prev && *now != outside::kTitle)) return;
    if (!desk.setWindowTitle(title)) return;
    // Remembered only once the window has taken it; a refused title must not pass for ours later.
    Prev = title;
    PlayerPrefs::SetString("prev_title", title);
}

VX_COMPONENT(GameTitle)

}  // namespace vx
