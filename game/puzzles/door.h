#pragma once
// The level's door: open or closed, solid while closed. Puzzles open it; the exit
// behind it ends the level.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

class Door : public Component {
public:
    bool Opend = true;   // the state it starts in
    bool Enter = false;  // open now
    bool SFX = false;    // whether Open and Close are heard
    Asset<AudioClip> openSFX, closeSFX;
    Asset<Sprite> opened, closed;

    void Awake() override;
    void Open();
    void Close();

    template <class V> void fields(V& v) {
        v("Opend", Opend);
        v("SFX", SFX);
        v("openSFX", openSFX);
        v("closeSFX", closeSFX);
        v("opened", opened);
        v("closed", closed);
        v.method("Open", &Door::Open);
        v.method("Close", &Door::Close);
    }

private:
    void setOpen(bool open);
    Ref<BoxCollider2D> box_;
    Ref<SpriteRenderer> renderer_;
    Ref<AudioSource> source_;
};

// The box that blocks the way: the object's first box collider that is not a trigger.
BoxCollider2D* solidBox(const GameObject& g);

}  // namespace vx
