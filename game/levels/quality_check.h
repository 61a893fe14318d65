#pragma once
// A level that will not play at a low resolution: the first visit of a run drops
// the picture to 144 x 81; then, below 1920 wide, the level freezes, the music
// goes thin and the door stays shut until the player raises the resolution in the
// settings and comes back.
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"

namespace vx {

class QualityCheck : public Component {
public:
    Ref<Text> txt;
    Ref<Door> door_;
    Ref<GameObject> Player;

    void Start() override;
    // The music's filters belong to this visit: they go when the level does.
    void OnDestroy() override;

    template <class V> void fields(V& v) {
        v("txt", txt);
        v("door_", door_);
        v("Player", Player);
    }

private:
    Ref<Component> chorus_, highPass_;
};

}  // namespace vx
