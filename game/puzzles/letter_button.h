#pragma once
// A letter slot: A to Z and round again. The right button (or, on a touch screen,
// the button under the slot) goes back.
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class LetterButton : public Component {
public:
    static constexpr int kLetters = 26;
    int i = 0;  // the letter shown is 'A' + i

    void Start() override;
    void Click();
    // Acts only when the right mouse button went down in this frame.
    void RightClick();
    // The previous letter: what the right button does, for a screen without one.
    void Back();

    template <class V> void fields(V& v) {
        v("Main", Main);
        v.method("Click", &LetterButton::Click);
        v.method("RightClick", &LetterButton::RightClick);
        v.method("Back", &LetterButton::Back);
    }

protected:
    Ref<GameObject> Main;

private:
    void show();
};

}  // namespace vx
