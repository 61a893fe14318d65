#pragma once
// Opens the door when the clipboard holds the game's title, in any letter case,
// spaces anywhere. The clipboard is read a few times a second, never logged; on a
// phone, where every read shows the player a notice and the name can only be
// copied in another app, it is read on entering and each time the game comes back.
#include "engine/core/engine.h"
#include "game/puzzles/door.h"

namespace vx {

class BufferCheck : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    template <class V> void fields(V&) {}

private:
    Ref<Door> _door;
    double nextRead_ = 0;
    bool cameBack_ = true;  // a phone's next read: on entering, then on each return
};

}  // namespace vx
