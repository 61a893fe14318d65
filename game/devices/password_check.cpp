/*
 * Compares the typed line with the preference that ComputerCode writes, read afresh at each check,
 * and shows a localized answer either way.
 */
#include "game/devices/password_check.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "game/localization/localization_manager.h"
#include "game/puzzles/door.h"

namespace vx {

void PasswordCheck::Check(std::string typed) {
    const std::string stored = PlayerPrefs::GetString("Password");
    const bool ok = !stored.empty() && typed == stored;
    if (ok && door) door->Open();
    if (answer) answer->text = localized(ok ? right : wrong);
}

VX_COMPONENT(PasswordCheck)

}  // namespace vx
