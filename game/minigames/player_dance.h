#pragma once
// The dancing figure that stands in for the player during the dance: one frame
// further on each step of the song's "PlayerDanceTrack".
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

class PlayerDance : public Component {
public:
    std::vector<Asset<Sprite>> _danceSprites;
    template <class V> void fields(V& v) { v("_danceSprites", _danceSprites); }

    int CurSprite() const { return _curSprite; }
    void Dance(long sample);

    void Awake() override;
    void OnDestroy() override;

private:
    void show();
    Ref<SpriteRenderer> renderer_;
    int _curSprite = 0;
};

}  // namespace vx
