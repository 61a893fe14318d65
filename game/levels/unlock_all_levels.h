#pragma once
// "Unlock All Levels" on the menu's general settings page: unlocks every level,
// and a second press gives back the progress that was there before.
#include "engine/core/engine.h"

namespace vx {

class Text;

class UnlockAllLevels : public Component {
public:
    bool isUnlocked = false;
    int savedLvl = 0;
    std::string savedSecret = "0000000000";
    Ref<Text> btnLabel;

    template <class V> void fields(V& v) {
        v("isUnlocked", isUnlocked);
        v("savedLvl", savedLvl);
        v("savedSecret", savedSecret);
        v("btnLabel", btnLabel);
        v.method("Toggle", &UnlockAllLevels::Toggle);
    }

    void Awake() override;
    void Toggle();

    // Where the real progress waits while everything is unlocked, so that leaving
    // the menu (or the game) unlocked loses nothing.
    static constexpr const char* kSavedLvl = "UnlockAllSavedLvl";
    static constexpr const char* kSavedSecret = "UnlockAllSavedSecret";

private:
    void buildButton();
    void showLabel();
};

}  // namespace vx
