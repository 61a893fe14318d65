#pragma once
// A slot that shows one picture of a list; a click moves to the next, the right
// button (or, on a touch screen, the button under the slot) back to the previous.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace vx {

class EmojiClick : public Component {
public:
    int key = 0;  // the picture shown

    void Start() override;
    void Click();
    // Acts only when the right mouse button went down in this frame.
    void RigthClick();
    // The previous picture: what the right button does, for a screen without one.
    void Back();

    template <class V> void fields(V& v) {
        v("emojis", emojis);
        v.method("Click", &EmojiClick::Click);
        v.method("RigthClick", &EmojiClick::RigthClick);
        v.method("Back", &EmojiClick::Back);
    }

protected:
    std::vector<Asset<Sprite>> emojis;

private:
    void show();
};

}  // namespace vx
