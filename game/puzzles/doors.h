#pragma once
// A row of doors to walk into in the order of a shown code. Each door is given a
// digit at random, shown by the sprite on its table until the first door is entered.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace vx {

class DoorsHelper;

struct DoorsSprite {
    std::string number;
    Asset<Sprite> sprite;
    template <class V> void fields(V& v) {
        v("number", number);
        v("sprite", sprite);
    }
};

class Doors : public Component {
public:
    static constexpr int kCodeLength = 5;

    std::string code;    // built at start
    std::string decode;  // what the player has entered so far

    void Start() override;
    void Add(std::string number);
    void DisableTables();

    template <class V> void fields(V& v) {
        v("text", text);
        v("tables", tables);
        v("doors", doors);
        v("sprites", sprites);
        v.method("DisableTables", &Doors::DisableTables);
    }

protected:
    Ref<TextMesh> text;
    std::vector<Ref<SpriteRenderer>> tables;
    std::vector<Ref<DoorsHelper>> doors;
    std::vector<DoorsSprite> sprites;
    Ref<GameObject> door;

private:
    int k = 0, count = 0;
};

}  // namespace vx
