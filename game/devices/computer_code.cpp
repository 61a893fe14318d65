/*
 * Start settles the password and its text once; afterwards the trigger handlers only switch the
 * text's object on and off, through showData.
 */
#include "game/devices/computer_code.h"

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"

namespace vx {

void ComputerCode::Start() {
    if (symbols.empty()) {
        Log::warning("ComputerCode: no symbols to make a password of; the prefix alone is the password");
    } else {
        auto& random = Engine::current().random;
        for (int n = 0; n < kSymbols; ++n) {
            i = random.rangeExclusive(0, (int)symbols.size());
            // Appends to the designer's prefix, so the prefix "A" with the symbols "1" and "2" may
            // end as "A12212".
            password += symbols[i];
        }
    }
    PlayerPrefs::SetString("Password", password);
    if (data) data->text = "Password: " + password;
}

void ComputerCode::showData(bool on) {
    if (data) data->gameObject->SetActive(on);
}

void ComputerCode::OnTriggerEnter2D(Collider2D&) { showData(true); }
void ComputerCode::OnTriggerExit2D(Collider2D&) { showData(false); }

VX_COMPONENT(ComputerCode)

}  // namespace vx
