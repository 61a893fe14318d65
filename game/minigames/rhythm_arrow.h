#pragma once
// One arrow of the dance: it scrolls towards the check zone, shows whether it was
// hit, and goes back to the game's pool when its time is up.
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/rhythm_check.h"

namespace vx {

class RhythmGame;

class RhythmArrow : public Component {
public:
    float moveSpeed = 1;    // units a second
    float _destroyTime = 5;  // seconds out of the pool
    Asset<Sprite> _wrongSprite;

    Arrow type = Arrow::Up;
    Asset<Sprite> _normalSprite, _correctSprite;

    template <class V> void fields(V& v) {
        v("moveSpeed", moveSpeed);
        v("_destroyTime", _destroyTime);
        v("_wrongSprite", _wrongSprite);
    }

    void Correct();
    void Wrong();
    // Back to the pool.
    void Destroy();
    // From now on placed by the song's clock, so that it reaches the check point on
    // `sample` of the song, however the frames fall.
    void follow(RhythmGame& game, long sample);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void show(const Asset<Sprite>& s);
    Ref<SpriteRenderer> renderer_;
    Ref<RhythmGame> game_;
    long sample_ = 0;
    bool following_ = false;
    float _destroyTimer = 0;
};

}  // namespace vx
