#include "game/minigames/rhythm_arrow.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/minigames/rhythm_game.h"

namespace vx {

void RhythmArrow::Awake() { renderer_ = GetComponent<SpriteRenderer>(); }

// Taken from the pool: a fresh kind and a fresh time.
void RhythmArrow::OnEnable() {
    _destroyTimer = 0;
    following_ = false;
    const RhythmCheck* check = FindObjectOfType<RhythmCheck>(true);
    if (!check || check->arrowTypes.empty()) {
        Log::warning("RhythmArrow: no arrow kinds on the check zone; the arrow stays as it is");
        return;
    }
    // The first three kinds only: the dance's steps are up, down and left.
    const int kinds = std::min<int>(3, (int)check->arrowTypes.size());
    const ArrowType& kind = check->arrowTypes[(size_t)Engine::current().random.rangeExclusive(0, kinds)];
    type = kind.type;
    _normalSprite = kind.normalSprite;
    _correctSprite = kind.correctSprite;
    show(_normalSprite);
}

void RhythmArrow::follow(RhythmGame& game, long sample) {
    game_ = &game;
    sample_ = sample;
    following_ = true;
}

void RhythmArrow::Update() {
    const float dt = (float)Engine::current().time.deltaTime;
    RhythmGame* game = game_.get();
    if (following_ && game && !game->GameOver()) {
        transform().setPosition(game->placeOnTheWay(sample_, transform().position().z));
    } else {
        // After the game: drift on the way it was going until the time is up.
        const Vec3 way = game ? game->way() : Vec3(1, 0, 0);
        transform().setPosition(transform().position() + way * (moveSpeed * dt));
    }
    _destroyTimer += dt;
    if (_destroyTimer > _destroyTime) Destroy();
}

void RhythmArrow::Correct() {
    show(_correctSprite);
    if (RhythmGame* game = game_.get()) game->Correct();
}

void RhythmArrow::Wrong() {
    show(_wrongSprite);
    if (RhythmGame* game = game_.get()) game->Wrong();
}

void RhythmArrow::Destroy() {
    if (RhythmGame* game = game_.get(); game && game->giveBack(*gameObject)) return;
    Object::Destroy(gameObject);
}

void RhythmArrow::show(const Asset<Sprite>& s) {
    if (renderer_ && s) renderer_->sprite = s;
}

VX_COMPONENT(RhythmArrow)

}  // namespace vx
