#pragma once
#include "engine/core/engine.h"

namespace vx {

class Text;

// The hidden room of the first level: each visit swaps between the easter-egg
// room and the ordinary one, and puts the player back at the room's start.
class ZeroLevel : public Component {
public:
    bool entered = false;
    Ref<GameObject> Player;
    Ref<GameObject> room0, room1;
    Ref<Text> text, LevelNum;
    template <class V> void fields(V& v) {
        v("entered", entered);
        v("Player", Player);
        v("room0", room0);
        v("room1", room1);
        v("text", text);
        v("LevelNum", LevelNum);
    }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
