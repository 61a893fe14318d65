#pragma once
// Three digits written where the player can find them; entered one slot at a time
// into an entry that starts as "000".
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class DestroyerChecker : public Component {
public:
    std::string code, current = "000";

    void Start() override;
    // `number`: the slot that changed, counted from 1.
    void Check(int number);

    template <class V> void fields(V& v) {
        v("texts", texts);
        v("texts_buttons", texts_buttons);
        v.method("Check", &DestroyerChecker::Check);
    }

protected:
    std::vector<Ref<Text>> texts;          // where the digits are shown
    std::vector<Ref<Text>> texts_buttons;  // the slots
    Ref<Door> door;
};

}  // namespace vx
