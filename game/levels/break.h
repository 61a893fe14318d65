#pragma once
// A door left open by a guard who has fallen asleep.
#include "engine/core/engine.h"

namespace vx {

class Door;
class Text;

class Break : public Component {
public:
    Ref<Door> door;
    Ref<Text> _text;
    template <class V> void fields(V& v) {
        v("door", door);
        v("_text", _text);
    }
    void Start() override;
};

}  // namespace vx
