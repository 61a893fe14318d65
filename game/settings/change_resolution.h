#pragma once
// The screen resolution setting: the display's modes, one per width from 1280
// up, stepped through with two arrows; each step switches the screen.
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace vx {

class Button;
class Text;

class ChangeResolution : public Component {
public:
    Ref<Text> Txt;
    Ref<Button> bNext, bPrev;
    std::vector<DisplayMode> ress;
    int indexResolution = 0;

    template <class V> void fields(V& v) {
        v("Txt", Txt);
        v("bNext", bNext);
        v("bPrev", bPrev);
        v.method("Next", &ChangeResolution::Next);
        v.method("Prev", &ChangeResolution::Prev);
        v.method("Apply", &ChangeResolution::Apply);
        v.method("FullScreen", &ChangeResolution::FullScreen);
    }

    void Start() override;
    void Next();
    void Prev();
    void Apply();
    // The menu's full-screen button: the same switch as Alt+Return and F11.
    void FullScreen();

private:
    void show(int w, int h);
};

}  // namespace vx
