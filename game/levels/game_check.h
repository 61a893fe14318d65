#pragma once
// Opens the door when the game's program file is gone from the data folder. It
// decides once per visit, on its first frame.
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"

namespace vx {

class GameCheck : public Component {
public:
    Ref<Text> img;

    void Start() override;
    void Update() override;

    template <class V> void fields(V& v) { v("img", img); }

private:
    Ref<Door> door;
    std::string path;
};

}  // namespace vx
