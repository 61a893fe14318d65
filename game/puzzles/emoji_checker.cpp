#include "game/puzzles/emoji_checker.h"

#include <algorithm>

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"
#include "game/puzzles/emoji_click.h"

namespace vx {

// One character per slot (three make "000"), so a row of any length can be entered.
void EmojiChecker::Awake() { current.assign(std::max<size_t>(keys.size(), 1), '0'); }

void EmojiChecker::Check(int f) {
    if (f < 0 || (size_t)f >= keys.size() || !keys[(size_t)f]) return;
    // A picture past the tenth has a two-digit place: skipped like any slot that is
    // not one character.
    if (!lock::writeAt(current, f, std::to_string(keys[(size_t)f]->key))) return;
    if (_enabled && current == key) {
        lock::open(door.get(), false);
        _enabled = false;
    }
    // if (current == achKey) AchievementManager::AchievementSet(Achievement::ACH_EMOJI);
}

VX_COMPONENT(EmojiChecker)

}  // namespace vx
