#pragma once
// Four shapes whose numbers of edges are the code. Shapes 1, 2, 3 and 5 may be
// mirrored either way (their edge count stays); 4 and 6 are always shown upright.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace vx {

class Door;

class Edges : public Component {
public:
    static constexpr int kShapes = 4;
    std::string code, input;

    static bool mayMirror(int v) { return v == 1 || v == 2 || v == 3 || v == 5; }

    void Start() override;
    void Check();

    template <class V> void fields(V& v) {
        v("codes", codes);
        v("_imgs", _imgs);
        v("texts", texts);
        v("Mover", Mover);
        v.method("Check", &Edges::Check);
    }

protected:
    std::vector<Asset<Sprite>> codes;  // codes[k] shows the value k + 1
    std::vector<Ref<SpriteRenderer>> _imgs;
    std::vector<Ref<Text>> texts;
    Ref<GameObject> Mover;
    Ref<Door> door;
};

}  // namespace vx
