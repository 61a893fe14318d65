/*
 * Reuses one set of buttons for every page: a page turn gives each button its new number and lets
 * it work out its own lock, name and icon.
 */
#include "game/levels/levels_menu.h"

#include "engine/core/register.h"
#include "engine/ui/text.h"
#include "game/levels/level_button.h"

namespace vx {

namespace {
void showButton(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void LevelsMenu::Start() {
    if (mode != LevelMode::NORMAL) return;
    showButton(prev_button, false);
    cur_page = 0;
}

void LevelsMenu::ChangePage(bool next) {
    // At either end the page stays put, but the buttons are still refreshed.
    if (next && cur_page != 9) ++cur_page;
    else if (!next && cur_page != 0) --cur_page;
    showButton(next_button, cur_page != 9);
    showButton(prev_button, cur_page != 0);
    for (size_t i = 0; i < buttons.size(); ++i) {
        GameObject* g = buttons[i].get();
        if (!g) continue;
        // The third button (i = 2) on page 4 gets 2 + 1 + 40 = 43.
        const int value = (int)i + 1 + 10 * cur_page;
        if (auto* b = g->GetComponent<LevelButton>()) {
            b->LevelValue = value;
            b->Change();
        }
        if (auto* t = g->GetComponentInChildren<Text>(true)) t->text = std::to_string(value);
    }
}

VX_COMPONENT(LevelsMenu)

}  // namespace vx
