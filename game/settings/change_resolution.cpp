/*
 * Start reduces the display's modes to the list `ress` and looks up the current width in it. Next
 * and Prev move indexResolution round that list, and Apply shows the chosen mode on the label and
 * switches the screen to it.
 */
#include "game/settings/change_resolution.h"

#include "engine/io/register.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vx {

void ChangeResolution::Start() {
    ress = platform().displayModes();
    // The first mode of each width stands for it, whatever its height or refresh rate.
    for (size_t i = 0; i < ress.size(); ++i)
        for (size_t j = ress.size(); j-- > i + 1;)
            if (ress[j].width == ress[i].width) ress.erase(ress.begin() + (long)j);
    std::erase_if(ress, [](const DisplayMode& m) { return m.width <= 1279; });
    // With one mode or none there is nothing to step to, so the arrows are hidden.
    if (ress.size() <= 1) {
        if (bNext) bNext->gameObject->SetActive(false);
        if (bPrev) bPrev->gameObject->SetActive(false);
    }
    show(Screen::width(), Screen::height());
    // A current width that is not in the list leaves the index at 0, so with several modes the
    // first Next applies entry 1.
    indexResolution = 0;
    for (size_t i = 0; i < ress.size(); ++i)
        if (ress[i].width == Screen::width()) {
            indexResolution = (int)i;
            break;
        }
}

void ChangeResolution::Next() {
    if (ress.empty()) return;
    indexResolution = (indexResolution + 1) % (int)ress.size();
    Apply();
}

void ChangeResolution::Prev() {
    if (ress.empty()) return;
    // Adding the size first keeps the left side of % from going negative: from 0 of 4, (0 + 4 - 1)
    // % 4 = 3.
    indexResolution = (indexResolution + (int)ress.size() - 1) % (int)ress.size();
    Apply();
}

void ChangeResolution::Apply() {
    // Scenes can call Apply directly, so it checks the index itself; an empty list fails here too.
    if (indexResolution < 0 || indexResolution >= (int)ress.size()) return;
    const DisplayMode& m = ress[(size_t)indexResolution];
    show(m.width, m.height);
    Screen::SetResolution(m.width, m.height, Screen::fullScreenMode(), m.refreshRate);
}

void ChangeResolution::FullScreen() { platform().toggleFullScreen(); }

void ChangeResolution::show(int w, int h) {
    if (Txt) Txt->text = std::to_string(w) + "x" + std::to_string(h);
}

VX_COMPONENT(ChangeResolution)

}  // namespace vx
