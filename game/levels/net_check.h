#pragma once
// A level that opens when the computer is offline: on entering, it asks the
// network once; no answer shows the way past the wall.
#include <future>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace vx {

class NetCheck : public Component {
public:
    Ref<SpriteRenderer> img;
    Asset<Sprite> Wifi;
    Ref<GameObject> Dino, Man, Wall, forbidden, _text;
    Ref<Text> txt;
    bool button = true;  // whether the check runs on entering

    void Start() override;

    template <class V> void fields(V& v) {
        v("img", img);
        v("Wifi", Wifi);
        v("Dino", Dino);
        v("Man", Man);
        v("Wall", Wall);
        v("forbidden", forbidden);
        v("_text", _text);
        v("txt", txt);
        v("button", button);
    }

private:
    Seq check();
    std::future<bool> answer_;
};

// Sets `g` active or not, when there is one.
void setActive(GameObject* g, bool on);

}  // namespace vx
