#pragma once
// Opens the door when the clipboard holds the game's title, in any letter case,
// spaces anywhere. The clipboard is read a few times a second, never logged.
#include "engine/core/engine.h"
#include "game/puzzles/door.h"

namespace vx {

class BufferCheck : public Component {
public:
    void Awake() override;
    void Update() override;

    template <class V> void fields(V&) {}

private:
    Ref<Door> _door;
    double nextRead_ = 0;
};

}  // namespace vx
