#pragma once
#include "engine/core/engine.h"

namespace vx {

// Opens a scene: after a wait as the object is enabled, or at a button's press.
// On a numbered level button ("LevelNumber (12)") it shows the number, locks the
// button while the level is not unlocked, and on a press opens the loading scene
// for that level behind a progress bar.
class Loader : public Component {
public:
    bool Wait = true;
    std::string levelname;
    float time = 0;       // seconds of game time before a waiting load
    int lvlvalue = 0;     // the button's level number
    Ref<GameObject> Canvas;  // "Loading Canvas", found at run time
    Ref<GameObject> Menu;    // "Menu", found at run time
    template <class V> void fields(V& v) {
        v("Wait", Wait);
        v("levelname", levelname);
        v("time", time);
        v("lvlvalue", lvlvalue);
        v("Canvas", Canvas);
        v("Menu", Menu);
        v.method("OnLoad", &Loader::OnLoad);
    }
    void OnEnable() override;
    void OnLoad();

    // The number in a level button's name: one digit at 13 for a name of 15
    // characters, two digits at 13 and 14 for 16; empty otherwise.
    static std::string numberInName(const std::string& name);
    // A whole number, surrounding blanks allowed; 0 for anything else.
    static int parseNumber(const std::string& s);
    // The loading scene opened in the background, its progress on the bar's
    // "Slider" and "Text" (either may be missing); back to the menu if it fails.
    static Seq loadingScreen(Transform* bar);

private:
    bool numbered() const;
    int shownNumber() const;
    Seq loadAfterWait();
    Seq loadWithBar();
};

}  // namespace vx
