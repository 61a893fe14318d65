/*
 * Flips on use inside the zone; Use invokes the event of the requested state even when that state
 * is already set.
 */
#include "game/devices/lever_script_executing.h"

#include "engine/io/register.h"
#include "game/localization/language_font.h"

namespace vx {

void LeverScriptExecuting::Start() {
    findParts();
    // Needs findParts done; a lever that begins on fires OnActive and clicks at start.
    if (Active) Use(true);
    if (txt)
        if (auto font = LanguageFont::russianOnly()) txt->font = font;
    showWord(0);
}

void LeverScriptExecuting::Update() {
    if (InZone && UsePressed()) Use(!Active);
}

void LeverScriptExecuting::Use(bool activate) {
    Active = activate;
    showTurn(activate);
    if (activate) OnActive.Invoke();
    else OnDisactive.Invoke();
    click();
}

VX_COMPONENT(LeverScriptExecuting)

}  // namespace vx
