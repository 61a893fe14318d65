#include "game/devices/lever.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/localization/language_font.h"

namespace vx {

void Lever::Start() {
    findParts();
    if (txt)
        if (auto font = LanguageFont::standard()) txt->font = font;
    showWord(0);
}

void Lever::Update() {
    if (!InZone || !UsePressed()) return;
    if (Active) {
        Log::info("off");
        Use(false);
    } else {
        Use(true);
    }
}

void Lever::Use(bool activate) {
    click();
    Active = activate;
    showTurn(activate);
    if (Lamp && Light.size() > (activate ? 1u : 0u)) Lamp->sprite = Light[activate ? 1 : 0];
    // The lock above the lever (LeverCheck::Check) is asked here once combination locks are in.
}

VX_COMPONENT(Lever)

}  // namespace vx
