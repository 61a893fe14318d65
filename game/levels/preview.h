#pragma once
#include "engine/core/engine.h"

namespace vx {

class Door;
class Text;

// The developers' room combination: one text per position, cycled by its own
// buttons; the right combination opens the room for good.
class Preview : public Component {
public:
    std::string code;
    std::vector<Ref<Text>> text;
    Ref<GameObject> pl;  // carries the moving platform the code sets off
    std::string current, save;
    Ref<Door> door;  // the level's door, found at start
    template <class V> void fields(V& v) {
        v("code", code);
        v("text", text);
        v("pl", pl);
        v("current", current);
        v("save", save);
        v("door", door);
        v.method("Check", &Preview::Check);
    }
    void Start() override;
    // Position k has changed.
    void Check(int k);
};

}  // namespace vx
