#pragma once
// Wants a text file, "Vexmoor.txt", made in the game's data folder. When it is
// there the door opens and the file is taken away again, so the next visit asks
// for it anew. Only that one name in that one folder is ever looked at.
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"

namespace vx {

class TxtCheck : public Component {
public:
    Ref<Text> img;

    void Start() override;
    void Update() override;

    template <class V> void fields(V& v) { v("img", img); }

private:
    Ref<Door> door;
    std::filesystem::path path;  // empty: this platform has no data folder
};

}  // namespace vx
