#pragma once
// The paged select of the hundred normal levels: ten pages of ten buttons.
#include "engine/core/engine.h"
#include "game/levels/level_mode.h"

namespace vx {

class LevelsMenu : public Component {
public:
    Ref<GameObject> next_button, prev_button;
    std::vector<Ref<GameObject>> buttons;  // ten level buttons
    int cur_page = 0;
    LevelMode mode = LevelMode::NORMAL;

    template <class V> void fields(V& v) {
        v("next_button", next_button);
        v("prev_button", prev_button);
        v("buttons", buttons);
        v("cur_page", cur_page);
        v("mode", mode);
        v.method("ChangePage", &LevelsMenu::ChangePage);
    }

    void Start() override;
    void ChangePage(bool next);
};

}  // namespace vx
